#include "battle/hud/camera_shake.h"

#include <cmath>

#include "engine/engine.h"

namespace {
constexpr float kShakeSeconds = 0.25f;
constexpr float kShakeStrength = 0.12f;
}  // namespace

void CameraShake::kick() {
  if (reducedMotion_) return;
  if (left_ <= 0) rest_ = gameObject().localPosition();
  left_ = kShakeSeconds;
}

void CameraShake::update() {
  if (left_ <= 0) return;
  left_ -= time().deltaTime;
  if (left_ <= 0) {
    gameObject().setLocalPosition(rest_);
    return;
  }
  // A damped back-and-forth on a fixed pattern: seen as a jolt, no random numbers drawn.
  const float t = 1 - left_ / kShakeSeconds;
  const float fade = 1 - t;
  const float x = std::sin(t * 38.f) * kShakeStrength * fade;
  const float y = std::sin(t * 29.f + 1.3f) * kShakeStrength * 0.6f * fade;
  gameObject().setLocalPosition({rest_.x + x, rest_.y + y, rest_.z});
}
