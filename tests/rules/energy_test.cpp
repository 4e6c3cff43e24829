/*
 * Checks how much energy a battle opens with, how fast it fills, where it stops and how many hand
 * slots there are. Treasures reach the opening, rate and slot rules through TreasureEffects, while
 * filling and gaining work on plain numbers and share the cap kEnergyMax.
 */
#include "rules/energy.h"

#include <gtest/gtest.h>

namespace {

using rules::TreasureEffects;

TEST(BattleOpening, TreasuresRaiseTheRateAndTheEnergy) {
  TreasureEffects e;
  EXPECT_FLOAT_EQ(rules::startEnergyRate(e), 1);
  EXPECT_FLOAT_EQ(rules::startEnergy(e), 0);
  e.startEnergyRate = 0.1f;
  e.startEnergy = 1;
  EXPECT_EQ(rules::startEnergyRate(e), 1 + 0.1f);
  EXPECT_FLOAT_EQ(rules::startEnergy(e), 1);
}

struct RateCase {
  float battleRate;
  int hp;
  float lowHpBonus;
  float everyFrameBonus;
  float rate;
};

class EnergyRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(EnergyRate, AddsTheLowHpBonusAtOrBelowTwentyAndTheOtherAlways) {
  const RateCase& c = GetParam();
  TreasureEffects e;
  e.lowHpEnergyRate = c.lowHpBonus;
  e.energyRate = c.everyFrameBonus;
  EXPECT_FLOAT_EQ(rules::energyRate(c.battleRate, c.hp, e), c.rate);
}

// The low HP bonus starts at exactly 20: HP 21 keeps rate 1, HP 20 gets 1.2. At HP 1 both bonuses
// add up to 1.4.
INSTANTIATE_TEST_SUITE_P(Cases, EnergyRate,
                         ::testing::Values(RateCase{1, 70, 0, 0, 1}, RateCase{1, 70, 0.2f, 0, 1},
                                           RateCase{1, 21, 0.2f, 0, 1},
                                           RateCase{1, 20, 0.2f, 0, 1.2f},
                                           RateCase{1, 1, 0.2f, 0.2f, 1.4f},
                                           RateCase{1.3f, 70, 0.2f, 0.2f, 1.5f},
                                           RateCase{0, 70, 0, 0, 0}));

// The sum is built one addition at a time and compared exactly, because grouping the two bonuses
// first could change the last bit.
TEST(EnergyRate, KeepsTheOrderOfTheAdditions) {
  TreasureEffects e;
  e.lowHpEnergyRate = 0.2f;
  e.energyRate = 0.2f;
  float expected = 1.1f;
  expected += 0.2f;
  expected += 0.2f;
  EXPECT_EQ(rules::energyRate(1.1f, 10, e), expected);
}

// The gain is rate x seconds / 2: 3 + 1.5 x 1 / 2 is 3.75. From 98.9 a second at rate 1 would
// reach 99.4, which is cut to 99.
TEST(EnergyFill, TakesTwoSecondsAPointAtRateOneAndStopsAtTheMaximum) {
  EXPECT_FLOAT_EQ(rules::fillEnergy(0, 1, 2), 1);
  EXPECT_FLOAT_EQ(rules::fillEnergy(3, 1.5f, 1), 3.75f);
  EXPECT_FLOAT_EQ(rules::fillEnergy(0, 0, 10), 0);
  EXPECT_FLOAT_EQ(rules::fillEnergy(98.9f, 1, 1), rules::kEnergyMax);
  EXPECT_FLOAT_EQ(rules::fillEnergy(rules::kEnergyMax, 1, 1), 99);
}

TEST(EnergyGain, StopsAtTheMaximum) {
  EXPECT_FLOAT_EQ(rules::gainEnergy(2, 3), 5);
  EXPECT_FLOAT_EQ(rules::gainEnergy(97, 5), 99);
}

TEST(HandSlots, ThreeAndTheTreasureSlots) {
  TreasureEffects e;
  EXPECT_EQ(rules::handSlots(e), 3);
  e.extraHandSlots = 1;
  EXPECT_EQ(rules::handSlots(e), 4);
}

}  // namespace
