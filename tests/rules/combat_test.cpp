/*
 * Pins down the arithmetic of battle: attack power and rate, poison, sleep, barriers, magic, HP
 * costs, healing and roster delays. The rules are called directly with plain values, and treasure
 * bonuses arrive in a TreasureEffects whose default adds nothing. Most tables pair a case on the
 * run's side with an enemy one, because treasures must not help enemies. Where a result is a float
 * compared with EXPECT_EQ, the order of the additions and roundings is itself part of the rule.
 */
#include "rules/combat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rules::Attacker;
using rules::MagicBlow;
using rules::TreasureEffects;
using rules::UnitKind;

// Every attack bonus at once, each a different number so a mix-up shows.
TreasureEffects allAttackBonuses() {
  // The kind and starter bonuses sit in separate decimal places, so a wrong sum shows which of
  // them were added: 1102 is power 2 + flying 100 + starter 1000.
  TreasureEffects e;
  e.fighterAttack = 1;
  e.shooterAttack = 10;
  e.flyingAttack = 100;
  e.starterAttack = 1000;
  e.heroAttack = 3;
  return e;
}

struct AttackCase {
  const char* name;
  Attacker attacker;
  int releasePower;
  int attack;
};

class UnitAttack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(UnitAttack, AddsTheBonusesOfItsKind) {
  const AttackCase& c = GetParam();
  EXPECT_EQ(rules::unitAttack(c.attacker, allAttackBonuses(), c.releasePower), c.attack);
}

// The attacker's values are power, run's side, kind, hero, starter and buff. The hero gets 2 + 3 +
// release 4 = 9, without the shooters' 10. The enemy with a buff gets 2 + 5 = 7 although it is
// marked as a starter and a release of 4 is passed in.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitAttack,
    ::testing::Values(
        AttackCase{"fighter", {2, true, UnitKind::Fighter}, 0, 3},
        AttackCase{"shooter", {2, true, UnitKind::Shooter}, 0, 12},
        AttackCase{"flyer", {2, true, UnitKind::Flying}, 0, 102},
        AttackCase{"otherKindGetsNoKindBonus", {2, true, UnitKind::Other}, 0, 2},
        AttackCase{"starterFighter", {2, true, UnitKind::Fighter, false, true}, 0, 1003},
        AttackCase{"starterFlyer", {2, true, UnitKind::Flying, false, true}, 0, 1102},
        // The hero shoots but takes the hero's bonus and the release, not the shooters'.
        AttackCase{"heroWithRelease", {2, true, UnitKind::Shooter, true}, 4, 9},
        AttackCase{"releaseIsTheHerosOnly", {2, true, UnitKind::Fighter}, 4, 3},
        AttackCase{"buffAdds", {2, true, UnitKind::Fighter, false, false, 5}, 0, 8},
        AttackCase{"enemyGetsOnlyItsBuff", {2, false, UnitKind::Fighter, false, true, 5}, 4, 7},
        AttackCase{"enemyPlain", {2, false, UnitKind::Shooter}, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitAttack, WithoutTreasuresIsThePowerAndBuff) {
  EXPECT_EQ(rules::unitAttack({4, true, UnitKind::Fighter, false, true, 1}, {}, 0), 5);
  EXPECT_EQ(rules::unitAttack({4, true, UnitKind::Shooter, true}, {}, 2), 6);
}

TEST(AttackRate, TheHerosTreasureRaisesOnlyTheHero) {
  TreasureEffects e;
  e.heroAttackRate = 0.15f;
  EXPECT_FLOAT_EQ(rules::attackRate(0, true, e), 1.15f);
  EXPECT_FLOAT_EQ(rules::attackRate(0, false, e), 1);
  // The buff and the treasure are added to a base of 1 and not multiplied: 1 + 0.5 + 0.15 = 1.65,
  // where a product would give 1.725.
  EXPECT_FLOAT_EQ(rules::attackRate(0.5f, true, e), 1.65f);
  EXPECT_FLOAT_EQ(rules::attackRate(0.5f, false, {}), 1.5f);
  // The same float sum the attack clock has always used.
  EXPECT_EQ(rules::attackRate(0.25f, true, e), 1 + 0.25f + 0.15f);
}

TEST(StatusBonuses, ApplyToTheRunsSideOnly) {
  TreasureEffects e;
  e.poisonBonus = 1;
  e.sleepBonus = 2;
  EXPECT_EQ(rules::extraHitPoison(true, e), 1);
  EXPECT_EQ(rules::extraHitPoison(false, e), 0);
  EXPECT_EQ(rules::extraHitPoison(true, {}), 0);
  // The treasure adds to the shot's own sleep, 3 + 2 = 5, while an enemy's shot keeps its 3.
  EXPECT_EQ(rules::shotSleep(3, true, e), 5);
  EXPECT_EQ(rules::shotSleep(3, false, e), 3);
  EXPECT_EQ(rules::shotSleep(0, true, e), 2);  // a shot always carries the bonus
}

struct BarrierCase {
  float before;
  bool isFriend;
  int bonus;
  float after;
};

class TurtleBarrier : public ::testing::TestWithParam<BarrierCase> {};

TEST_P(TurtleBarrier, GainsASecondAndTheBonusForTheRunsTurtles) {
  const BarrierCase& c = GetParam();
  TreasureEffects e;
  e.barrierBonus = c.bonus;
  EXPECT_FLOAT_EQ(rules::shellBarrierAfterHit(c.before, c.isFriend, e), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurtleBarrier,
                         ::testing::Values(BarrierCase{0, true, 0, 1}, BarrierCase{0, true, 2, 3},
                                           BarrierCase{0, false, 2, 1},
                                           BarrierCase{0.5f, true, 2, 3.5f},
                                           BarrierCase{4, false, 0, 5}));

TEST(TurtleBarrier, RisesInTwoStepsLikeTheTimerExpects) {
  // A fractional barrier left by the timer keeps the rounding of two separate additions.
  TreasureEffects e;
  e.barrierBonus = 2;
  const float left = 0.1f + 0.2f;
  float expected = left;
  expected += 1;
  expected += 2;
  // Compared exactly on purpose: EXPECT_FLOAT_EQ allows a few units in the last place and would
  // hide a change to one addition of 3.
  EXPECT_EQ(rules::shellBarrierAfterHit(left, true, e), expected);
}

struct BlowCase {
  const char* name;
  MagicBlow card;
  bool isEnemyMagic;
  MagicBlow blow;
};

class MagicBlows : public ::testing::TestWithParam<BlowCase> {};

// A bonus counts only where the card already has that part, so a poison card of 2 becomes 3 and
// gains no damage or sleep. Power and attack speed have no bonus here, and an enemy's card passes
// through unchanged.
TEST_P(MagicBlows, RaiseOnlyThePartsTheCardHas) {
  TreasureEffects e;
  e.magicDamageBonus = 3;
  e.poisonBonus = 1;
  e.sleepBonus = 2;
  const BlowCase& c = GetParam();
  const MagicBlow b = rules::magicBlow(c.card, c.isEnemyMagic, e);
  EXPECT_EQ(b.damage, c.blow.damage);
  EXPECT_EQ(b.poison, c.blow.poison);
  EXPECT_EQ(b.sleep, c.blow.sleep);
  EXPECT_EQ(b.addPower, c.blow.addPower);
  EXPECT_FLOAT_EQ(b.addAttackSpeed, c.blow.addAttackSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MagicBlows,
    ::testing::Values(BlowCase{"damage", {5}, false, {8}},
                      BlowCase{"poison", {0, 2}, false, {0, 3}},
                      BlowCase{"sleep", {0, 0, 3}, false, {0, 0, 5}},
                      BlowCase{"allThree", {5, 2, 3}, false, {8, 3, 5}},
                      BlowCase{"buffsUntouched", {0, 0, 0, 2, 0.5f}, false, {0, 0, 0, 2, 0.5f}},
                      BlowCase{"enemyAsPrinted", {5, 2, 3, 1, 0.5f}, true, {5, 2, 3, 1, 0.5f}},
                      BlowCase{"nothingStaysNothing", {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MagicBarrier, TheBonusJoinsOnlyTheRunsBarrierCards) {
  TreasureEffects e;
  e.barrierBonus = 2;
  EXPECT_EQ(rules::magicBarrier(3, false, e), 5);
  EXPECT_EQ(rules::magicBarrier(3, true, e), 3);
  // A card without a barrier gains none from the treasure, unlike shotSleep, where a zero still
  // receives the bonus.
  EXPECT_EQ(rules::magicBarrier(0, false, e), 0);
  EXPECT_EQ(rules::magicBarrier(3, false, {}), 3);
}

TEST(Concentration, RisesByTheCardsPercentAndTheBonus) {
  TreasureEffects e;
  e.concentrationBonus = 10;
  EXPECT_FLOAT_EQ(rules::concentrationRise(20, {}), 0.2f);
  EXPECT_FLOAT_EQ(rules::concentrationRise(20, e), 0.3f);
  // The percentages are summed as integers and divided once. Adding 0.2f and 0.1f separately could
  // round differently and fail this exact comparison.
  EXPECT_EQ(rules::concentrationRise(20, e), static_cast<float>(30) / 100);
}

struct HpCostCase {
  int maxHp;
  int cardPercent;
  int share;
  int cost;
};

class HpCostRule : public ::testing::TestWithParam<HpCostCase> {};

// A share of 0 means no treasure and the full price; 70 means paying 70 percent of it. Rounding
// happens once, at the end: 75 x 10 x 70 / 10000 = 5.25 gives 5, whereas rounding 7.5 down to 7
// first would give 4.
TEST_P(HpCostRule, IsAShareOfTheMaximumRoundedDown) {
  const HpCostCase& c = GetParam();
  TreasureEffects e;
  e.hpCostPercent = c.share;
  EXPECT_EQ(rules::hpCost(c.maxHp, c.cardPercent, e), c.cost);
}

// In the last case 30000000 x 100 is 3000000000, beyond a 32-bit int, so the product needs a wider
// type.
INSTANTIATE_TEST_SUITE_P(Cases, HpCostRule,
                         ::testing::Values(HpCostCase{70, 10, 0, 7}, HpCostCase{75, 10, 0, 7},
                                           HpCostCase{75, 10, 70, 5}, HpCostCase{70, 20, 70, 9},
                                           HpCostCase{100, 30, 70, 21}, HpCostCase{5, 10, 0, 0},
                                           HpCostCase{70, 0, 70, 0},
                                           // No overflow for large maxima.
                                           HpCostCase{30000000, 100, 0, 30000000}));

}  // namespace

namespace {

// The boss's 20 does not depend on its maximum of 500. For the others integer division drops the
// half, so 31 gives 15 and a maximum of 1 heals nothing.
TEST(PigFeast, TheBossHealsAFixedAmountTheOthersHalfTheirMaximum) {
  EXPECT_EQ(rules::feastHeal(true, 500), 20);
  EXPECT_EQ(rules::feastHeal(false, 30), 15);
  EXPECT_EQ(rules::feastHeal(false, 31), 15);
  EXPECT_EQ(rules::feastHeal(false, 1), 0);
}

TEST(BossClearHeal, IsHalfTheMaximumRoundedDown) {
  EXPECT_EQ(rules::bossClearHeal(70), 35);
  EXPECT_EQ(rules::bossClearHeal(75), 37);
  EXPECT_EQ(rules::bossClearHeal(1), 0);
}

TEST(RosterDelay, IsTheEntrysCostShortenedInHardModes) {
  EXPECT_FLOAT_EQ(rules::rosterDelay(5, false), 5);
  EXPECT_FLOAT_EQ(rules::rosterDelay(5, true), 4);
  // Hard modes multiply the cost by 0.8, and the product must be formed in float to match exactly.
  EXPECT_EQ(rules::rosterDelay(3, true), static_cast<float>(3) * 0.8f);
  EXPECT_FLOAT_EQ(rules::rosterDelay(0, true), 0);
}

// poisonTick changes both stacks and clock through its arguments and returns the damage, or 0
// between ticks. Ticks fall at seconds 3, 6 and 9, and the damage is the stack count before one
// wears off: 3, 2, 1. By second 12 no stacks are left, so nothing more is recorded.
TEST(PoisonTick, EveryThreeSecondsTheStacksHurtThenOneWearsOff) {
  int stacks = 3;
  float clock = 0;
  std::vector<int> ticks;
  for (int second = 1; second <= 12; ++second) {
    const int damage = rules::poisonTick(stacks, clock, 1);
    if (damage != 0) ticks.push_back(damage);
  }
  EXPECT_EQ(ticks, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(stacks, 0);
  // Without stacks the clock stands still, so new poison starts a full period.
  EXPECT_EQ(rules::poisonTick(stacks, clock, 5), 0);
  stacks = 1;
  // Had the clock counted the 5 seconds without stacks, the tick would come here. Instead 2
  // seconds are too few, and the next one completes the three.
  EXPECT_EQ(rules::poisonTick(stacks, clock, 2), 0);
  EXPECT_EQ(rules::poisonTick(stacks, clock, 1), 1);
}

}  // namespace
