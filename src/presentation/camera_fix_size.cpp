/*
 * Sets the camera's half-height once at start; without a camera nothing happens.
 */
#include "presentation/camera_fix_size.h"

#include "engine/render/camera.h"

void CameraFixSize::start() {
  if (auto* camera = gameObject().getBehaviour<engine::Camera>()) {
    camera->orthographicSize = kOrthographicSize;
  }
}
