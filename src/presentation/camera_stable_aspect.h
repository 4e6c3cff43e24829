// Keeps the base aspect ratio by narrowing the camera's viewport to a centred band
// (letterbox on narrower screens, pillarbox on wider ones).
#pragma once

#include "engine/object.h"
#include "engine/render/camera.h"

class CameraStableAspect : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> refCamera;
  int width = 1920;
  int height = 1080;
  float pixelPerUnit = 100;
  int mWidth = -1;
  int mHeight = -1;

  void start() override;
  void update() override { updateCameraWithCheck(); }
  /// Recomputes when the screen size changed since the last time.
  void updateCameraWithCheck();
  void updateCamera();
};
