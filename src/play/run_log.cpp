#include "play/run_log.h"

#include "play/action_layer.h"

namespace play {

RunLog::RunLog(engine::Engine& engine) : engine_(engine) {
  actionLayer(engine).addListener([this](long frame, const Action& action) {
    // The action that put the run aside is the log's last.
    if (log_ && (!endFrame_ || frame <= *endFrame_))
      log_->entries.push_back({frame - firstFrame_, action, !engine_.inFrame()});
  });
}

void RunLog::begin(ActionLog header) {
  log_ = std::move(header);
  log_->entries.clear();
  // Between frames the count is the frame just ended; the replay's first frame is 1.
  firstFrame_ = engine_.time().frameCount;
  endFrame_.reset();
}

void RunLog::end() {
  if (log_ && !endFrame_) endFrame_ = engine_.time().frameCount + (engine_.inFrame() ? 0 : 1);
}

std::optional<ActionLog> RunLog::taken() const {
  if (!log_) return std::nullopt;
  ActionLog log = *log_;
  log.frames = endFrame_.value_or(engine_.time().frameCount) - firstFrame_;
  return log;
}

}  // namespace play
