/*
 * Freezes game time while a set of named reasons is non-empty, saving the time scale on the first
 * hold and writing it back on the last release.
 */
#include "battle/pause_holds.h"

#include <memory>

PauseHolds& PauseHolds::install(engine::Engine& engine) {
  if (auto* holds = engine.getSystem<PauseHolds>()) return *holds;
  return engine.addSystem(std::make_unique<PauseHolds>(engine));
}

PauseHolds* PauseHolds::of(engine::Engine& engine) {
  if (auto* holds = engine.getSystem<PauseHolds>()) return holds;
  return engine.inFrame() ? nullptr : &install(engine);
}

void PauseHolds::hold(const std::string& reason) {
  if (holds_.empty()) {
    resumeScale_ = engine_.time().timeScale;
    engine_.time().timeScale = 0;
  }
  holds_.insert(reason);
}

void PauseHolds::release(const std::string& reason) {
  // Releasing a reason that isn't held stops here, so it cannot overwrite a running scale.
  if (holds_.erase(reason) == 0 || !holds_.empty()) return;
  engine_.time().timeScale = resumeScale_ > 0 ? resumeScale_ : 1;
}

void PauseHolds::beforeSceneUnload(engine::Engine&) {
  // The next scene sets its own scale (the battle manager, the title, the shop at start).
  holds_.clear();
  resumeScale_ = 1;
}
