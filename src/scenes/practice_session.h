// Whether the battle in progress is a practice rematch from the history: unscored, never
// stored, left for the history screen whatever the way out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/engine.h"

namespace scenes {

/// The history screen's scene, where a practice battle ends.
inline const std::string kHistoryScene = "History";

class PracticeSession : public engine::System {
 public:
  static PracticeSession& of(engine::Engine& engine) {
    if (auto* s = engine.getSystem<PracticeSession>()) return *s;
    return engine.addSystem(std::make_unique<PracticeSession>());
  }
  static bool active(const engine::Engine& engine) {
    const auto* s = engine.getSystem<PracticeSession>();
    return s && s->active_;
  }
  /// `generatorState` is the random generator at the fatal battle's start (empty for rows
  /// that kept none: those draw their enemies anew).
  void begin(std::int64_t rowId, std::string generatorState = "") {
    active_ = true;
    rowId_ = rowId;
    generatorState_ = std::move(generatorState);
  }
  void end() { active_ = false; }
  std::int64_t rowId() const { return rowId_; }
  const std::string& generatorState() const { return generatorState_; }

 private:
  bool active_ = false;
  std::int64_t rowId_ = 0;
  std::string generatorState_;
};

}  // namespace scenes
