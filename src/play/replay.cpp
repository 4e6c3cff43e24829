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
  actionLayer(engine).addListener([this](long frame, const Action& action) {
    log_.entries.push_back({frame, action});
    append(log_.entries.back());
  });
}

void ActionRecorder::append(const LogEntry& entry) {
  if (path_.empty() || !out_) return;
  out_ << entry.frame << ' ' << toText(entry.action) << '\n' << std::flush;
  if (!out_) engine::logError("the action log cannot be written: " + path_);
}

void ActionPlayer::beforeUpdate(engine::Engine& engine) {
  if (failed()) return;
  const long frame = engine.time().frameCount;
  ActionLayer& layer = actionLayer(engine);
  while (next_ < log_.entries.size() && log_.entries[next_].frame <= frame) {
    const LogEntry& entry = log_.entries[next_];
    if (entry.frame < frame || !layer.issue(entry.action)) {
      failure_ = "the replay went another way at frame " + std::to_string(entry.frame) + ": " +
                 toText(entry.action) + " was refused";
      engine::logError(failure_);
      return;
    }
    ++next_;
    if (finished()) engine::logInfo("replay: every action was played");
  }
}

}  // namespace play
