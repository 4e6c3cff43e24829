/*
 * Queues screenshot names during a frame and writes them all from one picture when the frame ends.
 * A name is checked before it is queued, because it is later joined to the data folder's path.
 */
#include "services/desktop/desktop_screen_capture.h"

#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "engine/platform/png.h"

namespace services::desktop {

namespace {

// Both slash styles are refused on every platform, as are the two dot names and an embedded null,
// which would cut the path short in C calls. For example, "a.png" passes and "../a.png" does not.
bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

DesktopScreenCapture::DesktopScreenCapture(std::string dataDir, FrameSource frames)
    : dataDir_(std::move(dataDir)), frames_(std::move(frames)) {}

void DesktopScreenCapture::captureScreenshot(const std::string& fileName) {
  if (!isPlainFileName(fileName) || dataDir_.empty()) {
    engine::logWarning("screenshot refused: not a file name of the data folder");
    return;
  }
  pending_.push_back(fileName);
}

void DesktopScreenCapture::endOfFrame() {
  if (pending_.empty()) return;
  auto names = std::move(pending_);
  // A moved-from vector has no promised content, so it is cleared before new requests are added.
  pending_.clear();
  engine::Bitmap frame = frames_ ? frames_() : engine::Bitmap();
  // The queued names are already taken, so these requests are dropped and not tried again next
  // frame.
  if (frame.empty()) {
    engine::logWarning("screenshot: no picture of the screen is available");
    return;
  }
  for (const auto& name : names) writePng(frame, dataDir_ + "/" + name);
}

bool DesktopScreenCapture::writePng(const engine::Bitmap& bitmap, const std::string& path) {
  // Written beside the target and renamed, so a reader never sees half a file.
  std::string partial = path + ".part";
  bool ok = true;
  try {
    engine::platform::savePng(bitmap, partial);
  } catch (const std::exception& e) {
    engine::logWarning(std::string("screenshot: ") + e.what());
    ok = false;
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(partial, path, ec);
  if (!ok || ec) {
    engine::logWarning("screenshot: could not write " + path);
    // Removes whatever was left of the partial file. Passing the error code keeps a failed removal
    // from throwing.
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace services::desktop
