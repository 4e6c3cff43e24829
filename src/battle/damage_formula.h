// The damage rule of one hit: the treasure box's Key bonus, the flying and back-attack
// multipliers and the barrier halving. Pure, so every case can be checked on its own.
#pragma once

#include "engine/math.h"

struct HitInput {
  int damage = 0;
  /// The victim flies and the hit is a shot with the flying bonus.
  bool flyingShot = false;
  /// The victim's facing (unit to its target) and the direction the hit travels.
  engine::Vec3 victimDir;
  engine::Vec3 attackDir;
  /// The run owns NinjaCostume (back attacks x1.8 instead of x1.5).
  bool ninjaCostume = false;
  /// The victim is a treasure box, the run owns Key and the hit is not poison.
  bool boxKey = false;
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

/// The damage number's colour: magenta for poison, else red, yellow or white by hit class.
engine::Color damageColor(int hitClass, bool isPoison);
