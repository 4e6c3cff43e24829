// Recording and replaying a run through the action layer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "play/action_log.h"

namespace play {

/// Keeps every accepted action with its frame. With a path, the file gets the header at once
/// and each action as a line the moment it is accepted, so a run that crashes or is killed
/// leaves its log up to its last action.
class ActionRecorder : public engine::System {
 public:
  /// A system of `engine`, living as long as its layer (systems go with their engine, so the
  /// listener is never removed).
  ActionRecorder(engine::Engine& engine, ActionLog header, std::string path = {});
  const ActionLog& log() const { return log_; }
  /// False when the file could not be written (said once on stderr).
  bool good() const { return path_.empty() || out_.good(); }

 private:
  void append(const LogEntry& entry);
  ActionLog log_;
  std::string path_;
  std::ofstream out_;
};

/// Issues each logged action where it was issued: at the start of its frame, or just before it
/// when it was issued between frames. A refused action means the replay
/// went another way than the recording: it is reported once and the player stops (failed()).
class ActionPlayer : public engine::System {
 public:
  explicit ActionPlayer(ActionLog log) : log_(std::move(log)) {}
  void beforeFrame(engine::Engine& engine) override;
  void beforeUpdate(engine::Engine& engine) override;
  /// Every action was issued.
  bool finished() const { return next_ >= log_.entries.size(); }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  /// Actions issued so far: when failed(), the index of the one that failed.
  std::size_t issued() const { return next_; }
  /// The frame of the last action, or the log's own length when longer (a run's log reaches
  /// the run's end): a replay runs at least this long.
  long lastFrame() const {
    return std::max(log_.frames, log_.entries.empty() ? 0 : log_.entries.back().frame);
  }

 private:
  /// Issues the entries due at `frame` (early: those made between frames).
  void issueDue(engine::Engine& engine, long frame, bool early);
  ActionLog log_;
  std::size_t next_ = 0;
  std::string failure_;
};

}  // namespace play
