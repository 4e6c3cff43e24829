// What owning treasures does to a run, as numbers. Each treasure record in data/treasures.json
// carries its own effects; the run sums the effects of the treasures it owns once, whenever
// that list changes, and every rule reads the sum.
#pragma once

namespace rules {

struct TreasureEffects {
  // Attack added to the run's own units, by kind.
  int fighterAttack = 0;
  /// Shooters other than the hero.
  int shooterAttack = 0;
  int flyingAttack = 0;
  /// The three starter families (dogs, monkeys, pheasants).
  int starterAttack = 0;
  int heroAttack = 0;
  /// Added to the hero's attack rate (1 is the base).
  float heroAttackRate = 0;

  // Status effects the run's units and magic give.
  int poisonBonus = 0;
  int sleepBonus = 0;
  int barrierBonus = 0;
  int magicDamageBonus = 0;
  /// Hundredths added to a concentration card's energy-rate rise.
  int concentrationBonus = 0;

  // Hits.
  /// Added to every hit on a treasure box except poison.
  int boxDamageBonus = 0;
  /// A back attack's multiplier when higher than the base 1.5 (0: no change).
  float backAttackMultiplier = 0;
  /// The share of an HP-cost card's price that is paid, percent (0: no change).
  int hpCostPercent = 0;

  // Energy.
  /// Added to the hero's energy rate when a battle starts (changed by magic later).
  float startEnergyRate = 0;
  /// Added to the energy rate every frame.
  float energyRate = 0;
  /// Added to the energy rate while the hero's HP is low.
  float lowHpEnergyRate = 0;
  /// Energy the hero holds when a battle starts.
  int startEnergy = 0;
  /// Hand slots beyond the base three.
  int extraHandSlots = 0;

  // Economy.
  /// Gold paid per three deck cards on a stage clear.
  int clearGoldPerThreeCards = 0;
  /// Multiplier of the stage-clear gold while the hero's HP is low (0: no change).
  int lowHpClearGoldFactor = 0;
  /// Deck cards per HP healed on a stage clear (0: no heal).
  int clearHealDeckDivisor = 0;
  /// Fixed price of the shop's life tool (0: the rising price).
  int lifeToolPrice = 0;
  /// Price of the upgrade and delete tools, percent (0: full price).
  int upgradeToolPercent = 0;
  int deleteToolPercent = 0;
  /// Maximum HP added with every life tool bought.
  int lifeToolMaxHp = 0;

  /// Maximum HP added once, when the treasure is taken.
  int pickupMaxHp = 0;

  /// Combines two sets: sums, except the factors and percents, which keep the strongest.
  TreasureEffects& operator+=(const TreasureEffects& other);
  bool operator==(const TreasureEffects&) const = default;
};

}  // namespace rules
