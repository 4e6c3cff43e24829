// The hero's energy: how fast it fills, how much it holds, how a battle opens, and the hand.
#pragma once

#include "rules/treasure_effects.h"

namespace rules {

/// The most energy the hero holds.
inline constexpr float kEnergyMax = 99;
/// Seconds of filling per point of energy at rate 1.
inline constexpr float kEnergyCoefficient = 2;
/// The hero's HP at or below which the low-HP bonus applies.
inline constexpr int kLowHp = 20;
/// Hand slots without treasures.
inline constexpr int kBaseHandSlots = 3;

/// The energy rate a battle opens with (1, raised by treasures).
float startEnergyRate(const TreasureEffects& effects);
/// The energy the hero holds when a battle opens.
float startEnergy(const TreasureEffects& effects);
/// This frame's rate: the battle's rate with the treasure bonuses (one of them while HP is low).
float energyRate(float battleRate, int heroHp, const TreasureEffects& effects);
/// The energy after `dt` seconds of filling at `rate`, never above the maximum.
float fillEnergy(float energy, float rate, float dt);
/// Energy after a gain, never above the maximum.
float gainEnergy(float energy, float gain);
/// Slots of the hand.
int handSlots(const TreasureEffects& effects);

}  // namespace rules
