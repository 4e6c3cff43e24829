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
  if (!_isAlwaysUpdate && playing) return;
  UpdateOrthographicSize();
}

void CameraSizeUpdater::onValidate() {
  _currentAspect = 0;
  UpdateOrthographicSize();
}

void CameraSizeUpdater::UpdateOrthographicSize() {
  const engine::Screen& screen = engine::Screen::of(engine());
  if (screen.width() <= 0) return;
  const float a = static_cast<float>(screen.height()) / static_cast<float>(screen.width());
  if (approximately(a, _currentAspect)) return;
  _currentAspect = a;
  if (!_camera) _camera = gameObject().getBehaviour<engine::Camera>();
  if (!_camera) return;
  const float s = _baseHeight / _pixelPerUnit * 0.5f;
  const float b = _baseHeight / _baseWidth;
  float size = s;
  switch (_baseType) {
    case BaseType::Height:
      size = s;
      break;
    case BaseType::Width:
      size = s * a / b;
      break;
    case BaseType::Both:
      size = b > a ? s : s * a / b;
      break;
  }
  _camera->orthographicSize = size;
}
