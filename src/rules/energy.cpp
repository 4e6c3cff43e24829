/*
 * Computes the hero's energy from the treasure sums: the opening rate and amount, then a rate per
 * frame that feeds the fill step.
 */
#include "rules/energy.h"

#include <algorithm>

namespace rules {

float startEnergyRate(const TreasureEffects& effects) {
  float rate = 1;
  if (effects.startEnergyRate != 0) rate += effects.startEnergyRate;
  return rate;
}

float startEnergy(const TreasureEffects& effects) {
  float energy = 0;
  if (effects.startEnergy != 0) energy += static_cast<float>(effects.startEnergy);
  return energy;
}

float energyRate(float battleRate, int heroHp, const TreasureEffects& effects) {
  // Works on a copy, so bonuses do not pile up from frame to frame.
  float rate = battleRate;
  if (heroHp <= kLowHp && effects.lowHpEnergyRate != 0) rate += effects.lowHpEnergyRate;
  if (effects.energyRate != 0) rate += effects.energyRate;
  return rate;
}

float fillEnergy(float energy, float rate, float dt) {
  // At rate 1.5, two seconds add 1.5 * 2 / 2 = 1.5 points.
  return std::min(energy + rate * dt / kEnergyCoefficient, kEnergyMax);
}

float gainEnergy(float energy, float gain) { return std::min(energy + gain, kEnergyMax); }

int handSlots(const TreasureEffects& effects) { return kBaseHandSlots + effects.extraHandSlots; }

}  // namespace rules
