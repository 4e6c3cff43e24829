// The shared sound-effect player, found by "SeManager": every part of the game plays its own
// one-shot clips here by name; this object adds the stair and panel-selection sounds.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/object.h"

class SeManager : public engine::Behaviour {
 public:
  using Clip = engine::audio::Clip;

  // Both filled from the engine's clip library at first use where a scene left them empty.
  /// The stair sound of stage changes.
  Clip stairsSe;
  /// The selection sound of card and treasure panels.
  Clip selectablePanelSe;
  /// The shared player (owned by this object; made at first use when the scene has none).
  engine::audio::AudioSource* audioSource = nullptr;

  void start() override { player(); }

  /// Plays stairsSe once.
  void playStairsSe();
  /// Plays selectablePanelSe once.
  void playSelectablePanelSe();
  /// Plays the game's clip called `clip` once; an unknown name plays nothing (and is logged).
  void playOneShot(const std::string& clip);
  void playOneShot(const Clip& clip);
  /// Clip names played so far on this object, oldest first.
  const std::vector<std::string>& played() const { return played_; }

  engine::audio::AudioSource& player();

 private:
  void takeClips();
  bool clipsTaken_ = false;
  std::vector<std::string> played_;
};
