/*
 * Shares a screenshot with a text once the picture is on disk. start() asks for the capture and
 * queues the text; poll() has to be called on later frames, because the file is written at the end
 * of a frame.
 */
#include "services/share_routine.h"

#include <filesystem>
#include <system_error>

#include "engine/engine.h"
#include "engine/log.h"
#include "services/platform_services.h"

std::string ShareRoutine::imagePath(engine::Engine& engine) {
  const std::string& dir = services::platform(engine).dataDir;
  return dir.empty() ? std::string() : dir + "/" + kImageFileName;
}

void ShareRoutine::start(engine::Engine& engine, const std::string& text) {
  std::string path = imagePath(engine);
  if (path.empty()) {
    // Without a data folder there is nowhere to put the picture.
    engine::logWarning("share: no data folder");
    return;
  }
  std::error_code ec;
  // poll() takes the file's existence as the signal, so a leftover picture would be shared in
  // place of the new one.
  std::filesystem::remove(path, ec);
  services::platform(engine).capture->captureScreenshot(kImageFileName);
  texts_.push_back(text);
  poll(engine);
}

void ShareRoutine::poll(engine::Engine& engine) {
  if (texts_.empty()) return;
  std::string path = imagePath(engine);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  // The queue is emptied before sharing. Two texts queued before the file appears both go out with
  // the same picture.
  auto ready = std::move(texts_);
  texts_.clear();
  for (const auto& text : ready) services::platform(engine).shareSheet->share(text, "", path);
}
