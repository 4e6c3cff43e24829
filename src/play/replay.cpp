#include "play/replay.h"

#include "engine/log.h"
#include "play/action_layer.h"

namespace play {

ActionRecorder::ActionRecorder(engine::Engine& engine, ActionLog header, std::string path)
    : log_(std::move(header)), path_(std::move(path)) {
  log_.entries.clear();
  actionLayer(engine).addListener([this](long frame, const Action& action) {
    log_.entries.push_back({frame, action});
  });
}

bool ActionRecorder::save() const {
  if (path_.empty()) return true;
  try {
    saveLog(log_, path_);
    return true;
  } catch (const std::exception& e) {
    engine::logError(std::string("the action log was not saved: ") + e.what());
    return false;
  }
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
  }
}

}  // namespace play
