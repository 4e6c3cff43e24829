/*
 * Merges the effects of two treasures field by field. Plain bonuses add up, while multipliers,
 * percents, the heal divisor and the fixed price keep one winner. A default set changes nothing,
 * so a sum can start from one.
 */
#include "rules/treasure_effects.h"

#include <algorithm>

namespace rules {

namespace {

// A factor or percent where 0 means "no change": the strongest of two set values wins.
template <class T>
T strongestHigh(T a, T b) {
  // Zero needs no test here, since a positive value beats it.
  return std::max(a, b);
}
template <class T>
T strongestLow(T a, T b) {
  // Without these tests min would pick the zero and lose the real value: 50 with 0 must stay 50,
  // while 50 with 80 gives 50.
  if (a == 0) return b;
  if (b == 0) return a;
  return std::min(a, b);
}

}  // namespace

TreasureEffects& TreasureEffects::operator+=(const TreasureEffects& o) {
  // A field left out of this list would be dropped from the sum.
  fighterAttack += o.fighterAttack;
  shooterAttack += o.shooterAttack;
  flyingAttack += o.flyingAttack;
  starterAttack += o.starterAttack;
  heroAttack += o.heroAttack;
  heroAttackRate += o.heroAttackRate;
  poisonBonus += o.poisonBonus;
  sleepBonus += o.sleepBonus;
  barrierBonus += o.barrierBonus;
  magicDamageBonus += o.magicDamageBonus;
  concentrationBonus += o.concentrationBonus;
  boxDamageBonus += o.boxDamageBonus;
  backAttackMultiplier = strongestHigh(backAttackMultiplier, o.backAttackMultiplier);
  hpCostPercent = strongestLow(hpCostPercent, o.hpCostPercent);
  startEnergyRate += o.startEnergyRate;
  energyRate += o.energyRate;
  lowHpEnergyRate += o.lowHpEnergyRate;
  startEnergy += o.startEnergy;
  extraHandSlots += o.extraHandSlots;
  clearGoldPerThreeCards += o.clearGoldPerThreeCards;
  lowHpClearGoldFactor = strongestHigh(lowHpClearGoldFactor, o.lowHpClearGoldFactor);
  // The smaller divisor heals more: 30 cards give 6 HP at 5 but 3 at 10.
  clearHealDeckDivisor = strongestLow(clearHealDeckDivisor, o.clearHealDeckDivisor);
  lifeToolPrice = strongestLow(lifeToolPrice, o.lifeToolPrice);
  upgradeToolPercent = strongestLow(upgradeToolPercent, o.upgradeToolPercent);
  deleteToolPercent = strongestLow(deleteToolPercent, o.deleteToolPercent);
  lifeToolMaxHp += o.lifeToolMaxHp;
  pickupMaxHp += o.pickupMaxHp;
  return *this;
}

}  // namespace rules
