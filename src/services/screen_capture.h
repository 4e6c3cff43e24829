// Screenshots of the game's screen into the data folder.
#pragma once

#include <string>

namespace services {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  /// Saves the screen as `fileName` (a plain file name, no folders) in the data folder. The
  /// file is written at the end of the frame, so it exists from the next frame on.
  virtual void captureScreenshot(const std::string& fileName) = 0;
  /// Called once per frame after the updates: writes what was asked for during the frame.
  virtual void endOfFrame() {}
};

}  // namespace services
