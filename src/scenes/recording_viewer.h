// How "watch" shows a recorded run: the program installs a viewer that plays an action log
// back where it cannot touch the player's profile (a replay in a window of its own). Without
// one (headless runs, tests) the history says the recording cannot be played here.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"

namespace scenes {

class RecordingViewer : public engine::System {
 public:
  /// Starts the replay of `actionLog`; false when it could not be started.
  using Open = std::function<bool(const std::string& actionLog)>;
  explicit RecordingViewer(Open open) : open_(std::move(open)) {}
  bool open(const std::string& actionLog) const { return open_ && open_(actionLog); }

 private:
  Open open_;
};

}  // namespace scenes
