/*
 * Recomputes the camera's half-height from the screen's height-to-width ratio, skipping the work
 * while that ratio is unchanged. While playing, update() does this only if isAlwaysUpdate is set.
 */
#include "presentation/camera_size_updater.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/screen.h"

bool approximately(float a, float b) {
  float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8);
}

void CameraSizeUpdater::update() {
  if (!isAlwaysUpdate && playing) return;
  updateOrthographicSize();
}

void CameraSizeUpdater::onValidate() {
  // No real screen has ratio 0, so the unchanged check cannot skip the recompute.
  currentAspect = 0;
  updateOrthographicSize();
}

void CameraSizeUpdater::updateOrthographicSize() {
  const engine::Screen& screen = engine::Screen::of(engine());
  if (screen.width() <= 0) return;
  const float a = static_cast<float>(screen.height()) / static_cast<float>(screen.width());
  if (approximately(a, currentAspect)) return;
  currentAspect = a;
  if (!camera) camera = gameObject().getBehaviour<engine::Camera>();
  if (!camera) return;
  const float s = baseHeight / pixelPerUnit * 0.5f;
  const float b = baseHeight / baseWidth;
  float size = s;
  switch (baseType) {
    case BaseType::Height:
      size = s;
      break;
    case BaseType::Width:
      size = s * a / b;
      break;
    case BaseType::Both:
      // With the defaults s is 9.6 and b is 1.5. A 1200 x 2400 screen has a = 2, giving 12.8 to
      // keep the full width; a square one keeps 9.6.
      size = b > a ? s : s * a / b;
      break;
  }
  camera->orthographicSize = size;
}
