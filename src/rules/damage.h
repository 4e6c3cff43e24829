// The damage of one hit: the treasure box bonus, the flying and back-attack multipliers and the
// barrier halving. Pure, so every case can be checked on its own.
#pragma once

#include "engine/math.h"

namespace rules {

/// A back attack multiplies by this unless the run's effects give a higher one.
inline constexpr float kBackAttackMultiplier = 1.5f;
/// A shot at a flyer with the flying bonus.
inline constexpr float kFlyingShotMultiplier = 1.5f;
/// The widest angle between the victim's facing and the hit that still counts as from behind.
inline constexpr float kBackAttackDegrees = 40;

struct HitInput {
  int damage = 0;
  /// The victim flies and the hit is a shot with the flying bonus.
  bool flyingShot = false;
  /// The victim's facing (unit to its target) and the direction the hit travels.
  engine::Vec3 victimDir;
  engine::Vec3 attackDir;
  /// The run's back-attack multiplier (0: the base one).
  float backAttackMultiplier = 0;
  /// Added before the multipliers: the run's box bonus when the victim is a treasure box and
  /// the hit is not poison, else 0.
  int boxBonus = 0;
  /// The victim's barrier is up and the hit does not ignore it.
  bool halvedByBarrier = false;
};

struct HitResult {
  /// HP taken.
  int val = 0;
  /// 0 plain, 1 flying or back attack, 2 both; picks the colour of the number.
  int hitClass = 0;
};

/// True when the victim faces away from the hit: both vectors non-zero, at most 40 degrees apart.
bool isBackAttack(engine::Vec3 victimDir, engine::Vec3 attackDir);

HitResult computeHit(const HitInput& in);

}  // namespace rules
