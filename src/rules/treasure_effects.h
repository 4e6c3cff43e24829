// What owning treasures does to a run, as numbers. Each treasure record in data/treasures.json
// carries its own effects; the run sums the effects of the treasures it owns once, whenever
// that list changes, and every rule reads the sum.
#pragma once

namespace rules {

// Every effect once: its type, its name (the field of the struct and of the data file's
// "effects"), how two treasures' values combine, and the range the data file may give it.
// Sum adds; High keeps the higher and Low the lower of two set values, 0 meaning "no change".
#define VELMORA_TREASURE_EFFECTS(X)                                                    \
  /* Attack added to the run's own units, by kind; shooters are those but the hero. */ \
  X(int, fighterAttack, Sum, -99, 99)                                                  \
  X(int, shooterAttack, Sum, -99, 99)                                                  \
  X(int, flyingAttack, Sum, -99, 99)                                                   \
  /* The three starter families (dogs, monkeys, pheasants). */                         \
  X(int, starterAttack, Sum, -99, 99)                                                  \
  X(int, heroAttack, Sum, -99, 99)                                                     \
  /* Added to the hero's attack rate (1 is the base). */                               \
  X(float, heroAttackRate, Sum, -0.9f, 10)                                             \
  /* Status effects the run's units and magic give. */                                 \
  X(int, poisonBonus, Sum, 0, 99)                                                      \
  X(int, sleepBonus, Sum, 0, 99)                                                       \
  X(int, barrierBonus, Sum, 0, 99)                                                     \
  X(int, magicDamageBonus, Sum, 0, 99)                                                 \
  /* Hundredths added to a concentration card's energy-rate rise. */                   \
  X(int, concentrationBonus, Sum, 0, 100)                                              \
  /* Added to every hit on a treasure box except poison. */                            \
  X(int, boxDamageBonus, Sum, 0, 99)                                                   \
  /* A back attack's multiplier when higher than the base 1.5. */                      \
  X(float, backAttackMultiplier, High, 0, 10)                                          \
  /* The share of an HP-cost card's price that is paid, percent. */                    \
  X(int, hpCostPercent, Low, 0, 100)                                                   \
  /* Added to the hero's energy rate when a battle starts (changed by magic later). */ \
  X(float, startEnergyRate, Sum, 0, 10)                                                \
  /* Added to the energy rate every frame. */                                          \
  X(float, energyRate, Sum, 0, 10)                                                     \
  /* Added to the energy rate while the hero's HP is low. */                           \
  X(float, lowHpEnergyRate, Sum, 0, 10)                                                \
  /* Energy the hero holds when a battle starts. */                                    \
  X(int, startEnergy, Sum, 0, 10)                                                      \
  /* Hand slots beyond the base three. */                                              \
  X(int, extraHandSlots, Sum, 0, 1)                                                    \
  /* Gold paid per three deck cards on a stage clear. */                               \
  X(int, clearGoldPerThreeCards, Sum, 0, 1000)                                         \
  /* Multiplier of the stage-clear gold while the hero's HP is low. */                 \
  X(int, lowHpClearGoldFactor, High, 0, 10)                                            \
  /* Deck cards per HP healed on a stage clear (0: no heal). */                        \
  X(int, clearHealDeckDivisor, Low, 0, 100)                                            \
  /* Fixed price of the shop's life tool (0: the rising price). */                     \
  X(int, lifeToolPrice, Low, 0, 10000)                                                 \
  /* Price of the upgrade and delete tools, percent (0: full price). */                \
  X(int, upgradeToolPercent, Low, 0, 100)                                              \
  X(int, deleteToolPercent, Low, 0, 100)                                               \
  /* Maximum HP added with every life tool bought. */                                  \
  X(int, lifeToolMaxHp, Sum, 0, 1000)                                                  \
  /* Maximum HP added once, when the treasure is taken. */                             \
  X(int, pickupMaxHp, Sum, 0, 1000)

struct TreasureEffects {
#define VELMORA_EFFECT_FIELD(type, name, combine, min, max) type name = 0;
  VELMORA_TREASURE_EFFECTS(VELMORA_EFFECT_FIELD)
#undef VELMORA_EFFECT_FIELD

  /// Combines two sets: sums, except the factors and percents, which keep the strongest.
  TreasureEffects& operator+=(const TreasureEffects& other);
  bool operator==(const TreasureEffects&) const = default;
};

/// One effect as the data file names it, with its range: a whole number or a rate.
struct TreasureEffectField {
  constexpr TreasureEffectField(const char* fieldName, int TreasureEffects::*member, float low,
                                float high)
      : name(fieldName), whole(member), min(low), max(high) {}
  constexpr TreasureEffectField(const char* fieldName, float TreasureEffects::*member, float low,
                                float high)
      : name(fieldName), rate(member), min(low), max(high) {}
  const char* name;
  int TreasureEffects::*whole = nullptr;
  float TreasureEffects::*rate = nullptr;
  float min;
  float max;
};

/// Every effect, in the order above.
inline constexpr TreasureEffectField kTreasureEffectFields[] = {
#define VELMORA_EFFECT_ENTRY(type, name, combine, min, max) \
  TreasureEffectField{#name, &TreasureEffects::name, min, max},
    VELMORA_TREASURE_EFFECTS(VELMORA_EFFECT_ENTRY)
#undef VELMORA_EFFECT_ENTRY
};

}  // namespace rules
