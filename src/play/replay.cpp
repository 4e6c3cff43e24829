/*
 * Writes accepted actions to a log and plays a log back, both through the engine's action layer.
 * The recorder's listener stamps each action with its frame and whether it came between frames.
 * The player walks the entries in order with one cursor and looks twice per frame, in beforeFrame
 * for early entries and in beforeUpdate for the rest. The first late or refused action stops it
 * for good.
 */
#include "play/replay.h"

#include "engine/log.h"
#include "play/action_layer.h"

namespace play {

ActionRecorder::ActionRecorder(engine::Engine& engine, ActionLog header, std::string path)
    : log_(std::move(header)), path_(std::move(path)) {
  log_.entries.clear();
  if (!path_.empty()) {
    out_.open(path_, std::ios::binary | std::ios::trunc);
    out_ << writeLog(log_) << std::flush;
    if (!out_) engine::logError("the action log cannot be written: " + path_);
  }
  engine::Engine* e = &engine;
  actionLayer(engine).addListener([this, e](long frame, const Action& action) {
    log_.entries.push_back({frame, action, !e->inFrame()});
    append(log_.entries.back());
  });
}

void ActionRecorder::append(const LogEntry& entry) {
  if (path_.empty() || !out_) return;
  out_ << entry.frame << (entry.early ? " early " : " ") << toText(entry.action) << '\n'
       << std::flush;
  if (!out_) engine::logError("the action log cannot be written: " + path_);
}

void ActionPlayer::beforeFrame(engine::Engine& engine) {
  // What was issued between frames goes in before the coming frame's clocks advance.
  issueDue(engine, engine.time().frameCount + 1, true);
}

void ActionPlayer::beforeUpdate(engine::Engine& engine) {
  issueDue(engine, engine.time().frameCount, false);
}

void ActionPlayer::issueDue(engine::Engine& engine, long frame, bool early) {
  if (failed()) return;
  ActionLayer& layer = actionLayer(engine);
  while (next_ < log_.entries.size()) {
    const LogEntry& entry = log_.entries[next_];
    const bool due = entry.frame == frame && entry.early == early;
    // If "641 early" is next, beforeFrame at count 640 asks for 641 early and issues it; still
    // waiting at 641's beforeUpdate, it is missed. A plain 641 entry is neither during the early
    // pass, so it waits.
    const bool missed = entry.frame < frame || (entry.frame == frame && entry.early && !early);
    if (!due && !missed) return;
    if (missed || !layer.issue(entry.action)) {
      failure_ = "the replay went another way at frame " + std::to_string(entry.frame) + ": " +
                 toText(entry.action) + (missed ? " was not reached in time" : " was refused");
      engine::logError(failure_);
      return;
    }
    ++next_;
    if (finished()) engine::logInfo("replay: every action was played");
  }
}

}  // namespace play
