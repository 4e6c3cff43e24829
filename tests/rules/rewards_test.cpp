/*
 * Checks what a run pays out: gold and healing after a won battle, the final score with its
 * rubies, and the daily bonus. Most tests fill RunScore or TreasureEffects by hand and compare the
 * results with worked totals. One fixture test plays a real RunState through scoreOf instead, to
 * show that the score picks up what the run recorded.
 */
#include "rules/rewards.h"

#include <gtest/gtest.h>

#include "core/game_context.h"
#include "support/game_fixture.h"

namespace {

// A 0 in any of the three switches that effect off.
rules::TreasureEffects clearEffects(int perThreeCards, int lowHpFactor, int healDivisor) {
  rules::TreasureEffects e;
  e.clearGoldPerThreeCards = perThreeCards;
  e.lowHpClearGoldFactor = lowHpFactor;
  e.clearHealDeckDivisor = healDivisor;
  return e;
}

// The deck bonus is added before the low HP factor applies. 14 cards hold 4 full threes, so 30 + 4
// x 5 = 50, and at 20 HP or less that doubles to 100. At 21 HP it stays 50, and 2 cards make no
// full three.
TEST(RewardsTest, ClearGoldWithTheDeckAndLowHpEffects) {
  struct Case {
    const char* what;
    rules::TreasureEffects effects;
    int stageGold, deck, hp, gold;
  };
  const rules::TreasureEffects donation = clearEffects(5, 0, 0);
  const rules::TreasureEffects insurance = clearEffects(0, 2, 0);
  const rules::TreasureEffects both = clearEffects(5, 2, 0);
  const Case cases[] = {
      {"plain", {}, 30, 14, 70, 30},
      {"donation box, 14 cards", donation, 30, 14, 70, 50},
      {"donation box, 2 cards", donation, 30, 2, 70, 30},
      {"both at 20 HP", both, 30, 14, 20, 100},
      {"both at 21 HP", both, 30, 14, 21, 50},
      {"insurance alone at 5 HP", insurance, 30, 14, 5, 60},
      {"insurance at 0 HP", insurance, 112, 7, 0, 224},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rules::clearGold(c.stageGold, c.deck, c.hp, c.effects), c.gold) << c.what;
}

// A divisor of 0 means no such treasure and must give 0 instead of being divided by. Otherwise the
// result is rounded down: 7 / 2 heals 3.
TEST(RewardsTest, ClearHealIsTheDeckOverTheDivisor) {
  const struct {
    int divisor, deck, heal;
  } cases[] = {{0, 14, 0}, {2, 7, 3}, {2, 14, 7}, {2, 1, 0}, {3, 10, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(rules::clearHeal(c.deck, clearEffects(0, 0, c.divisor)), c.heal)
        << c.divisor << " " << c.deck;
  }
}

// The run of the examples: falls on stage 12 with 3 treasures, max HP 80, 45 gold, two clean
// ordinary battles.
rules::RunScore exampleRun(Mode mode) {
  rules::RunScore s;
  s.stage = 12;
  s.treasures = 3;
  s.maxHp = 80;
  s.gold = 45;
  s.cleanMinorBattles = 2;
  s.mode = mode;
  // In the modes without release the example has also bought nothing, so both of their score
  // factors apply unless a test clears boughtNothing.
  s.withoutRelease = rules::isWithoutRelease(mode);
  s.boughtNothing = s.withoutRelease;
  return s;
}

TEST(RewardsTest, RunScoreAndRubies) {
  struct Case {
    const char* what;
    rules::RunScore score;
    int total, rubies;
  };
  rules::RunScore continued = exampleRun(Mode::HardNoPower);
  continued.continued = true;
  rules::RunScore bought = exampleRun(Mode::HardNoPower);
  bought.boughtNothing = false;
  rules::RunScore cleared = exampleRun(Mode::Normal);
  cleared.stage = 33;
  cleared.cleared = true;
  // The cleared variants are copies built on one another, so this one must be copied after the
  // stage and cleared flag are set, and the next one inherits its heal.
  rules::RunScore clearedWithHeal = cleared;
  clearedWithHeal.lifePurchases = 1;
  rules::RunScore clearedWithAll = clearedWithHeal;
  clearedWithAll.upgradePurchases = 2;
  clearedWithAll.deletePurchases = 1;
  rules::RunScore bossHard = exampleRun(Mode::Hard);
  bossHard.cleanBossBattles = 1;
  // The base is 360 + 30 + 80 + 45 + 60 = 575. Hard doubles it, and no release with nothing bought
  // triples it, so both give 3450; with a purchase the factor is 4 and the total 2300. Rubies are
  // the total / 20 rounded down, and a continue leaves a third: 57 instead of 172. Stage 33 raises
  // the base to 1205, and the clear bonus falls from 3000 to 2000 after a heal and to 1000 with
  // all three tools used.
  const Case cases[] = {
      {"normal", exampleRun(Mode::Normal), 575, 28},
      {"hard", exampleRun(Mode::Hard), 1150, 57},
      {"normal no power, nothing bought", exampleRun(Mode::NormalNoPower), 1725, 86},
      {"hard no power, nothing bought", exampleRun(Mode::HardNoPower), 3450, 172},
      {"after a continue", continued, 3450, 57},
      {"hard no power, boost bought", bought, 2300, 115},
      {"clean boss battle in hard", bossHard, 1450, 72},
      {"clean clear", cleared, 1205 + 3000, (1205 + 3000) / 20},
      {"clear with a heal", clearedWithHeal, 1205 + 2000, (1205 + 2000) / 20},
      {"clear with every tool", clearedWithAll, 1205 + 1000, (1205 + 1000) / 20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.score.total(), c.total) << c.what;
    EXPECT_EQ(c.score.rubies(), c.rubies) << c.what;
  }
}

// Points per unit are 30 for a stage, 10 for a treasure, 30 for a clean minor battle and 150 for a
// clean boss battle. Max HP and gold count one to one.
TEST(RewardsTest, ScoreParts) {
  rules::RunScore s = exampleRun(Mode::Normal);
  s.cleanBossBattles = 2;
  EXPECT_EQ(s.stagePoints(), 360);
  EXPECT_EQ(s.treasurePoints(), 30);
  EXPECT_EQ(s.cleanMinorPoints(), 60);
  EXPECT_EQ(s.cleanBossPoints(), 300);
  EXPECT_EQ(s.base(), 360 + 30 + 80 + 45 + 60 + 300);
  EXPECT_EQ(s.clearBonus(), 0);
}

class RunScoreOfRunTest : public testing_support::GameFixture {};

TEST_F(RunScoreOfRunTest, ReadsTheRunAndClearsAtTheModesLastStage) {
  RunState& run = context().run;
  run.startNew(Mode::HardNoPower, context().profile());
  run.setStage(12);
  run.addCard(CardId::Dog1);
  run.earnGold(15);
  run.countCleanMinorBattle();
  run.countCleanBossBattle();
  run.countLifePurchase();
  run.setContinued(true);
  rules::RunScore s = rules::scoreOf(run);
  EXPECT_EQ(s.stage, 12);
  EXPECT_EQ(s.treasures, 0);
  EXPECT_EQ(s.maxHp, run.maxHp());
  EXPECT_EQ(s.gold, run.gold());
  EXPECT_EQ(s.cleanMinorBattles, 1);
  EXPECT_EQ(s.cleanBossBattles, 1);
  EXPECT_EQ(s.lifePurchases, 1);
  EXPECT_EQ(s.mode, Mode::HardNoPower);
  EXPECT_TRUE(s.withoutRelease);
  EXPECT_TRUE(s.continued);
  EXPECT_FALSE(s.cleared);

  // The last stage is looked up in StageTable for each mode rather than written as a number. The
  // stage before it must not count as cleared, the stage itself must.
  for (Mode mode : {Mode::Normal, Mode::Hard}) {
    run.startNew(mode, context().profile());
    int last = 1;
    while (!StageTable::isGameClear(mode, last)) ++last;
    run.setStage(last - 1);
    EXPECT_FALSE(rules::scoreOf(run).cleared);
    run.setStage(last);
    EXPECT_TRUE(rules::scoreOf(run).cleared);
  }
}

TEST(RewardsTest, DailyBonusByReleaseLevel) {
  // Up to level 6 these are half of releaseTierPrice at the same index, 30 giving 15 and 1000
  // giving 500. From there the bonus stays at 500.
  const int expected[] = {15, 25, 50, 100, 150, 250, 500, 500, 500, 500};
  for (int level = 0; level < 10; ++level)
    EXPECT_EQ(rules::dailyBonus(level), expected[level]) << level;
}

}  // namespace
