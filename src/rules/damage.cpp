#include "rules/damage.h"

#include <algorithm>
#include <cmath>

namespace rules {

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
  if (in.boxBonus != 0) d += static_cast<float>(in.boxBonus);
  if (in.flyingShot) {
    r.hitClass = 1;
    d *= kFlyingShotMultiplier;
  }
  if (isBackAttack(in.victimDir, in.attackDir)) {
    r.hitClass += 1;
    d *= in.backAttackMultiplier > kBackAttackMultiplier ? in.backAttackMultiplier
                                                         : kBackAttackMultiplier;
  }
  // Multiplying by 1.8 in floats lands just under whole numbers (5 x 1.8 = 8.99999); round
  // down only what is really below.
  r.val = static_cast<int>(std::floor(d + 1e-4f));
  if (in.halvedByBarrier) r.val /= 2;
  return r;
}

}  // namespace rules
