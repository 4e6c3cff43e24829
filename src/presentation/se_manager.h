// The shared sound-effect player, found by "SEManager"; plays one-shot sounds.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"

class SEManager : public engine::Behaviour {
 public:
  /// The stair sound of a stage change.
  void playKaidanSE();
  /// The selection sound of card and treasure panels.
  void playSelectablePanelSE();
  /// Plays the named clip once on the shared player.
  void playOneShot(const std::string& clip);
  /// Clips played so far in this scene, oldest first.
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::vector<std::string> played_;
};
