/*
 * Fits the base aspect into the screen by shrinking the viewport along one axis, and repeats this
 * when update() sees a new screen size.
 */
#include "presentation/camera_stable_aspect.h"

#include "engine/screen.h"

void CameraStableAspect::start() {
  if (!refCamera) refCamera = gameObject().getBehaviour<engine::Camera>();
  updateCamera();
}

void CameraStableAspect::updateCameraWithCheck() {
  const engine::Screen& screen = engine::Screen::of(engine());
  if (mWidth == screen.width() && mHeight == screen.height()) return;
  updateCamera();
}

void CameraStableAspect::updateCamera() {
  const engine::Screen& screen = engine::Screen::of(engine());
  const float sw = static_cast<float>(screen.width()), sh = static_cast<float>(screen.height());
  if (!refCamera || sw <= 0 || sh <= 0) return;
  const float r = sw / sh;
  const float t = static_cast<float>(width) / static_cast<float>(height);
  const float s = static_cast<float>(height) * 0.5f / pixelPerUnit;
  // Narrower than the base: 1024 x 768 with a 1920 x 1080 base gives f = 0.75, a full-width band
  // starting at 0.125.
  if (r < t) {
    const float f = static_cast<float>(height) / (sh * static_cast<float>(width) / sw);
    refCamera->viewport = {0, (1 - f) * 0.5f, 1, f};
  } else {
    // Wider or equal: 2400 x 1080 gives f = 0.8, starting at 0.1; an equal aspect gives 1.
    const float f = static_cast<float>(width) / (sw * static_cast<float>(height) / sh);
    refCamera->viewport = {(1 - f) * 0.5f, 0, f, 1};
  }
  // The band has the base aspect in both cases, so the base height fits it exactly.
  refCamera->orthographicSize = s;
  // Recorded only after the camera was set, so an early return is tried again at the next update.
  mWidth = screen.width();
  mHeight = screen.height();
}
