// The window arithmetic of full screen and back, kept apart from SDL so it runs headless: which
// pixel size the game draws at, and which windowed size a return from full screen restores.
#pragma once

namespace engine::platform {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

/// The drawing size for a window of `points` whose renderer reports `output` pixels. Right after
/// a change of full screen the renderer can still report the old size; an output that is not
/// the window scaled evenly on both axes is stale, and the window times `lastDensity` is used.
PixelSize drawingSize(PixelSize points, PixelSize output, float lastDensity);

/// Remembers the windowed size while the window is full screen, to restore it on the way back
/// (a window manager may hand back the full-screen size instead).
class WindowedSize {
 public:
  /// Going full screen from a window of `points`.
  void enterFullscreen(PixelSize points) {
    if (!full_) saved_ = points;
    full_ = true;
  }
  /// Back to a window: the size to give it (zero when nothing was remembered).
  PixelSize leaveFullscreen() {
    full_ = false;
    return saved_;
  }
  bool fullscreen() const { return full_; }

 private:
  PixelSize saved_;
  bool full_ = false;
};

}  // namespace engine::platform
