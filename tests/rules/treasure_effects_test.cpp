/*
 * Checks how the effects of several treasures combine and how a run applies them. Small catalogs
 * built in the tests supply the treasures, so the expected numbers do not depend on the game's
 * real data. Merging is tested first, then summing over owned ids, then a RunState that gains
 * treasures.
 */
#include <gtest/gtest.h>

#include "core/run_state.h"
#include "core/treasure.h"
#include "rules/treasure_effects.h"
#include "support/game_fixture.h"

namespace {

TreasureStruct record(TreasureId id, rules::TreasureEffects effects) {
  TreasureStruct t;
  t.id = id;
  t.effects = effects;
  return t;
}

// Plain bonuses add up, 1 + 2 = 3. For price percentages the lower one wins, but 0 means unset and
// must not win as the lowest: hpCostPercent stays 70. For the back attack the higher multiplier
// wins.
TEST(TreasureEffectsTest, SumsAddAndFactorsKeepTheStrongest) {
  rules::TreasureEffects a;
  a.heroAttack = 1;
  a.energyRate = 0.2f;
  a.upgradeToolPercent = 50;
  a.backAttackMultiplier = 1.8f;
  a.lifeToolPrice = 10;
  rules::TreasureEffects b;
  b.heroAttack = 2;
  b.upgradeToolPercent = 75;
  b.backAttackMultiplier = 1.6f;
  b.hpCostPercent = 70;
  a += b;
  EXPECT_EQ(a.heroAttack, 3);
  EXPECT_FLOAT_EQ(a.energyRate, 0.2f);
  EXPECT_EQ(a.upgradeToolPercent, 50);  // the lower price wins
  EXPECT_FLOAT_EQ(a.backAttackMultiplier, 1.8f);
  EXPECT_EQ(a.lifeToolPrice, 10);  // 0 in b means no change
  EXPECT_EQ(a.hpCostPercent, 70);
}

// The list names Sword twice, yet its 2 is counted once, not as 4.
TEST(TreasureEffectsTest, ATreasureOwnedTwiceCountsOnce) {
  rules::TreasureEffects sword;
  sword.heroAttack = 2;
  rules::TreasureEffects cap;
  cap.fighterAttack = 1;
  const Treasure catalog({record(TreasureId::Sword, sword), record(TreasureId::Cap, cap)});
  const auto sum =
      rules::sumEffects(catalog, {TreasureId::Sword, TreasureId::Cap, TreasureId::Sword});
  EXPECT_EQ(sum.heroAttack, 2);
  EXPECT_EQ(sum.fighterAttack, 1);
  EXPECT_EQ(rules::sumEffects(catalog, {}), rules::TreasureEffects());
}

TEST(TreasureEffectsTest, TheRunsEffectsFollowItsTreasures) {
  rules::TreasureEffects peach;
  peach.pickupMaxHp = 25;
  rules::TreasureEffects tea;
  tea.energyRate = 0.2f;
  const Treasure catalog({record(TreasureId::Peach, peach), record(TreasureId::PremiumTea, tea)});
  RunState run(catalog);
  run.loseHp(30);
  // The pickup raises current HP together with the maximum, so the 30 lost stay lost.
  run.addTreasure(TreasureId::Peach);
  EXPECT_EQ(run.maxHp(), RunState::kStartHpNormal + 25);
  EXPECT_EQ(run.hp(), RunState::kStartHpNormal - 30 + 25);
  EXPECT_FLOAT_EQ(run.effects().energyRate, 0);
  run.addTreasure(TreasureId::PremiumTea);
  EXPECT_FLOAT_EQ(run.effects().energyRate, 0.2f);
  run.saveContinueSnapshot();
  // Restoring refills HP to the maximum and keeps the treasures.
  run.restoreContinueSnapshot();
  EXPECT_EQ(run.hp(), run.maxHp());
  EXPECT_TRUE(run.hasTreasure(TreasureId::PremiumTea));
}

}  // namespace
