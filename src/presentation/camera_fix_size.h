// Sets its camera's half-height to the layout's 9.6 world units when it starts.
#pragma once

#include "engine/object.h"

class CameraFixSize : public engine::Behaviour {
 public:
  static constexpr float kOrthographicSize = 9.6f;
  void start() override;
};
