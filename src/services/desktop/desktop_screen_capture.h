// Screenshots on the desktop: the frame's pixels written as PNG files into the data folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "services/screen_capture.h"

namespace services::desktop {

class DesktopScreenCapture : public ScreenCapture {
 public:
  /// The pixels of the screen as they stand (empty when there is no picture to take).
  using FrameSource = std::function<engine::Bitmap()>;

  DesktopScreenCapture(std::string dataDir, FrameSource frames);

  /// Refuses names with folders in them: screenshots stay in the data folder.
  void captureScreenshot(const std::string& fileName) override;
  void endOfFrame() override;

  /// Writes `bitmap` as a PNG at `path` (whole or not at all); false on failure.
  static bool writePng(const engine::Bitmap& bitmap, const std::string& path);

 private:
  std::string dataDir_;
  FrameSource frames_;
  std::vector<std::string> pending_;
};

}  // namespace services::desktop
