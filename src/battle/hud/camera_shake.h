// A small shake of the view when the hero is hit.
#pragma once

#include "engine/math.h"
#include "engine/object.h"

/// On the camera: a short damped shake of the view, in game time (it stops with a pause).
/// Off when the player asked for reduced motion. It draws no random numbers, so it cannot
/// change how a battle plays out.
class CameraShake : public engine::Behaviour {
 public:
  explicit CameraShake(bool reducedMotion) : reducedMotion_(reducedMotion) {}
  void kick();
  void update() override;
  bool shaking() const { return left_ > 0; }

 private:
  bool reducedMotion_;
  float left_ = 0;
  engine::Vec3 rest_;
};
