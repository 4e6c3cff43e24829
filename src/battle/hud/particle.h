// A one-shot effect that removes its object 1 s (game time) after it starts.
#pragma once

#include "engine/object.h"
#include "engine/time.h"

class Particle : public engine::Behaviour {
 public:
  /// Seconds since the object started.
  float passedTime = 0;
  void update() override {
    passedTime += time().deltaTime;
    if (passedTime >= 1) gameObject().destroy();
  }
};
