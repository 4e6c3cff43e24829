/*
 * Runs the mute toggle of a button object: start binds the press and shows the stored state, and
 * each click flips it. The flag in the store is the only record of that state, so it is read
 * afresh each time and no copy is kept here.
 */
#include "presentation/button_sound_option.h"

#include "core/game_context.h"
#include "core/save_data.h"
#include "engine/ui/button.h"
#include "play/action_layer.h"
#include "presentation/audio/game_audio.h"
#include "presentation/sound_levels.h"

SaveData ButtonSoundOption::profile() const { return SaveData(*store_); }

engine::audio::Mixer& ButtonSoundOption::mixer() {
  if (!audioMixer) audioMixer = &sound::audioOf(engine()).mixer();
  return *audioMixer;
}

void ButtonSoundOption::setBoth(float db) {
  mixer().setFloat(sound::kAudioMixerBgmTag, db);
  mixer().setFloat(sound::kAudioMixerSeTag, db);
}

void ButtonSoundOption::showIcon(const std::string& picture) {
  if (!artwork) artwork = gameObject().getBehaviour<engine::ui::Image>();
  if (auto* image = artwork.get()) image->setPicture(picture);
}

void ButtonSoundOption::start() {
  if (auto* button = gameObject().getBehaviour<engine::ui::Button>()) {
    const engine::GameObject* parent = gameObject().parent();
    // The lambda tests this ref before calling, because the binding may outlive the button's
    // object.
    engine::Ref<ButtonSoundOption> self(this);
    play::actionLayer(engine()).bindButton(
        *button, play::Press{(parent ? parent->name() : std::string()) + "/" + gameObject().name()},
        [self] {
          if (self) self->onClick();
        });
  }
  // Only a stored mute writes to the mixer here; otherwise its levels stay as they are.
  if (profile().getSoundMute()) {
    setBoth(kMuteDb);
    showIcon(soundOff);
  } else {
    showIcon(soundOn);
  }
}

void ButtonSoundOption::onClick() {
  SaveData save = profile();
  const bool wasMuted = save.getSoundMute();
  // Back on, the groups return to the player's chosen volumes.
  sound::applyLevels(mixer(), Settings::load(*store_), !wasMuted);
  save.setSoundMute(!wasMuted);
  showIcon(wasMuted ? soundOn : soundOff);
}
