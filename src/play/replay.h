// Recording and replaying a run through the action layer.
#pragma once

#include <cstddef>
#include <string>

#include "engine/engine.h"
#include "play/action_log.h"

namespace play {

/// Appends every accepted action to a log with its frame; saves the log to `path` (when
/// given) on each scene load and when asked.
class ActionRecorder : public engine::System {
 public:
  /// A system of `engine`, living as long as its layer (systems go with their engine, so the
  /// listener is never removed).
  ActionRecorder(engine::Engine& engine, ActionLog header, std::string path = {});
  const ActionLog& log() const { return log_; }
  /// Writes the log to the path; false (with a message on stderr) when it cannot.
  bool save() const;
  void beforeSceneUnload(engine::Engine&) override { save(); }

 private:
  ActionLog log_;
  std::string path_;
};

/// Issues each logged action at the start of its frame. A refused action means the replay
/// went another way than the recording: it is reported once and the player stops (failed()).
class ActionPlayer : public engine::System {
 public:
  explicit ActionPlayer(ActionLog log) : log_(std::move(log)) {}
  void beforeUpdate(engine::Engine& engine) override;
  /// Every action was issued.
  bool finished() const { return next_ >= log_.entries.size(); }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  /// The frame of the last action (a replay runs at least this long).
  long lastFrame() const { return log_.entries.empty() ? 0 : log_.entries.back().frame; }

 private:
  ActionLog log_;
  std::size_t next_ = 0;
  std::string failure_;
};

}  // namespace play
