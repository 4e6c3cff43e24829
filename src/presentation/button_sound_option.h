// The sound on/off button: mutes the mixer's music and effects groups or restores the
// player's chosen volumes, and keeps the choice in the profile.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/object.h"
#include "engine/store.h"
#include "engine/ui/image.h"

class SaveData;

class ButtonSoundOption : public engine::Behaviour {
 public:
  /// Level written to both groups when muting (decibels).
  static constexpr float kMuteDb = engine::audio::Mixer::kSilentDb;

  /// The button's icon; the Image on this object when unset.
  engine::Ref<engine::ui::Image> imageObj;
  /// The two icon pictures.
  std::string soundOn = "icon.sound_on";
  std::string soundOff = "icon.sound_off";
  /// The game's mixer; the engine's audio system's mixer when unset.
  engine::audio::Mixer* audioMixer = nullptr;

  /// The choice is kept in the profile of `store` (GameContext::store).
  explicit ButtonSoundOption(engine::KeyValueStore& store) : store_(&store) {}

  /// Applies a stored mute; hooks onClick to a Button on this object.
  void start() override;
  /// Toggles the mute, stores it and switches the icon.
  void onClick();

 private:
  SaveData profile() const;
  engine::audio::Mixer& mixer();
  void setBoth(float db);
  void showIcon(const std::string& picture);
  engine::KeyValueStore* store_;
};
