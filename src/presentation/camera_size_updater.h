// Sizes a camera so that the base layout's width, height or both stay visible on any screen
// shape.
#pragma once

#include "engine/object.h"
#include "engine/render/camera.h"

class CameraSizeUpdater : public engine::Behaviour {
 public:
  /// Which of the base layout's sides must stay in view. The values are fixed: a scene's
  /// settings store them as numbers.
  enum class BaseType { Both = 0, Width = 1, Height = 2 };

  /// True while the game runs; settings edits go through onValidate instead.
  bool playing = true;

  engine::Ref<engine::Camera> camera;
  BaseType baseType = BaseType::Both;
  float baseWidth = 1280;
  float baseHeight = 1920;
  float pixelPerUnit = 100;
  bool isAlwaysUpdate = false;
  float currentAspect = 0;

  void start() override { updateOrthographicSize(); }
  void update() override;
  /// After settings change: forgets the applied aspect and recomputes.
  void onValidate();
  void updateOrthographicSize();
};

/// Equal within a tiny relative tolerance (absorbs float noise only).
bool approximately(float a, float b);
