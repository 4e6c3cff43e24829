#include "services/desktop/desktop_screen_capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace services::desktop {

namespace {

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
  pending_.clear();
  engine::Bitmap frame = frames_ ? frames_() : engine::Bitmap();
  if (frame.empty()) {
    engine::logWarning("screenshot: no picture of the screen is available");
    return;
  }
  for (const auto& name : names) writePng(frame, dataDir_ + "/" + name);
}

bool DesktopScreenCapture::writePng(const engine::Bitmap& bitmap, const std::string& path) {
  // 0xAARRGGBB words are exactly SDL's packed ARGB8888 format.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height, 32,
      bitmap.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    engine::logWarning(std::string("screenshot: ") + SDL_GetError());
    return false;
  }
  // Written beside the target and renamed, so a reader never sees half a file.
  std::string partial = path + ".part";
  bool ok = IMG_SavePNG(surface, partial.c_str()) == 0;
  SDL_FreeSurface(surface);
  std::error_code ec;
  if (ok) std::filesystem::rename(partial, path, ec);
  if (!ok || ec) {
    engine::logWarning("screenshot: could not write " + path);
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace services::desktop
