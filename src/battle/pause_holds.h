// The one owner of the battle's stop: the pause menu, the deck list, the treasure list and a
// lost window focus each hold the game still under their own name, and time runs again only
// when the last of them lets go, at the scale it had before the first (the slow motion after
// the hero's fall stays slow). Nobody else sets timeScale to 0 or back.
#pragma once

#include <set>
#include <string>

#include "engine/engine.h"

class PauseHolds : public engine::System {
 public:
  // The reasons.
  static inline const std::string kMenu = "pause menu";
  static inline const std::string kDeck = "deck list";
  static inline const std::string kTreasures = "treasure list";
  static inline const std::string kHint = "first-time hint";

  /// Adds the holds to `engine` once; call while building a scene or from a start (systems
  /// must not be added inside a frame's system steps, where a tap is handled).
  static PauseHolds& install(engine::Engine& engine);
  /// The holds of `engine`; installed here when called between frames, nullptr when none
  /// were installed and a frame is running.
  static PauseHolds* of(engine::Engine& engine);

  explicit PauseHolds(engine::Engine& engine) : engine_(engine) {}

  /// Stops game time under `reason` (a second hold of one reason changes nothing).
  void hold(const std::string& reason);
  /// Lets go of `reason`; time runs again when no hold is left.
  void release(const std::string& reason);
  bool held(const std::string& reason) const { return holds_.contains(reason); }
  bool paused() const { return !holds_.empty(); }

  /// A new scene starts unpaused.
  void beforeSceneUnload(engine::Engine& engine) override;

 private:
  engine::Engine& engine_;
  std::set<std::string> holds_;
  float resumeScale_ = 1;
};
