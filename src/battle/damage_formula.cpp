#include "battle/damage_formula.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kBackAttackDegrees = 40;
}

bool isBackAttack(engine::Vec3 victimDir, engine::Vec3 attackDir) {
  const float a = victimDir.length();
  const float b = attackDir.length();
  if (a <= 0 || b <= 0) return false;
  const float dot =
      victimDir.x * attackDir.x + victimDir.y * attackDir.y + victimDir.z * attackDir.z;
  const float cosine = std::clamp(dot / (a * b), -1.0f, 1.0f);
  // A small tolerance so that exactly 40 degrees counts despite rounding.
  return std::acos(cosine) * 180 / engine::kPi <= kBackAttackDegrees + 1e-3f;
}

HitResult computeHit(const HitInput& in) {
  HitResult r;
  float d = static_cast<float>(in.damage);
  if (in.boxKey) d += 1;
  if (in.flyingShot) {
    r.hitClass = 1;
    d *= 1.5f;
  }
  if (isBackAttack(in.victimDir, in.attackDir)) {
    r.hitClass += 1;
    d *= in.ninjaCostume ? 1.8f : 1.5f;
  }
  // Multiplying by 1.8 in floats lands just under whole numbers (5 x 1.8 = 8.99999); round
  // down only what is really below.
  r.val = static_cast<int>(std::floor(d + 1e-4f));
  if (in.halvedByBarrier) r.val /= 2;
  return r;
}

engine::Color damageColor(int hitClass, bool isPoison) {
  if (isPoison) return {1, 0, 1, 1};
  if (hitClass >= 2) return {1, 0, 0, 1};
  if (hitClass == 1) return {1, 0.9215686f, 0.0156863f, 1};
  return engine::Color::white();
}
