// The actions of the run in progress, kept in memory whatever the command line said, so that
// every finished run's history row can keep its own log for "watch". A new log begins at each
// run's start (and at a suspended run's resume), with a header that lets a replay take up the
// game from that point; its frames count from there.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "play/action_log.h"

namespace play {

class RunLog : public engine::System {
 public:
  /// A system of `engine` (the listener lives as long as the engine's action layer).
  explicit RunLog(engine::Engine& engine);

  /// Starts a new log now, between frames: `header` says how the game stands; the actions
  /// recorded so far are dropped.
  void begin(ActionLog header);
  /// The run is put aside (suspended): the log keeps what it has and takes no more actions.
  void end();
  /// Whether a log has begun since the program started.
  bool begun() const { return log_.has_value(); }
  /// The log so far, its length reaching the current frame (or its end); nullopt before any
  /// run began.
  std::optional<ActionLog> taken() const;

 private:
  engine::Engine& engine_;
  std::optional<ActionLog> log_;
  /// The frame count when the log began: a log's frame 1 is the first frame after it.
  long firstFrame_ = 0;
  std::optional<long> endFrame_;
};

}  // namespace play
