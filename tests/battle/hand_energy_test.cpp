/*
 * Tests of the hand of cards and the hero's energy, run against a real battle from the shared
 * fixture. The hand tests give the run a known deck, deal it by adding the deck before the battle
 * starts, then play slots directly and compare hand, pile, energy and placed units. The energy
 * tests need no deck: they set or spend the hero's energy, let time pass and read the result.
 * Treasures, deck and card records are changed before the battle starts, and enemy spawns are
 * pushed out of reach wherever they could disturb the figures.
 */
#include <gtest/gtest.h>

#include "battle/battle_layers.h"
#include "battle_fixture.h"
#include "engine/log.h"
#include "engine/ui/image.h"

namespace battle_test {
namespace {

class HandTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Ten distinct cards, so the pile's order can be followed.
    std::vector<CardId> deck;
    for (int i = 1; i <= 10; ++i) deck.push_back(static_cast<CardId>(i));
    run().setDeck(deck);
    // Speed 0 keeps placed units from walking away from the drop point, and a cost of 1 makes the
    // price of a play easy to follow.
    for (int i = 1; i <= 10; ++i) {
      rec(static_cast<CardId>(i)).speed = 0;
      rec(static_cast<CardId>(i)).cost = 1;
    }
  }
  // Changes to the deck, the treasures or the card records belong before this call, because the
  // hand is dealt from them here. The huge spawn time keeps enemy waves out of the test.
  void start() {
    addDeck();
    startBattle();
    manager->nextSpawnTime = 1e6f;
  }
  Hand& slot(int i) { return *deck->handScripts[static_cast<size_t>(i)].get(); }
};

TEST_F(HandTest, DealsThreeAndRecyclesThePlayedCardToTheBottom) {
  start();
  ASSERT_EQ(deck->handScripts.size(), 3u);
  EXPECT_FALSE(deck->fourthHandPanel->activeSelf());
  ASSERT_EQ(deck->cardListClone.size(), 7u);
  // A copy, since playing a card rearranges the live pile.
  const std::vector<CardId> pile = deck->cardListClone;
  const CardId played = slot(2).getCardId();
  hero->energy = 5;
  ASSERT_TRUE(deck->playCard(2, {20, 0, 0}));
  // Ten cards less three dealt leave seven. The played slot takes pile[0], the other six move up
  // one place, and the played card lands at index 6, so the size stays seven.
  EXPECT_EQ(slot(2).getCardId(), pile[0]);
  ASSERT_EQ(deck->cardListClone.size(), 7u);
  EXPECT_EQ(deck->cardListClone[6], played);
  EXPECT_EQ(std::vector<CardId>(deck->cardListClone.begin(), deck->cardListClone.end() - 1),
            std::vector<CardId>(pile.begin() + 1, pile.end()));
  // The run's deck is untouched.
  EXPECT_EQ(run().deck().size(), 10u);
  EXPECT_FLOAT_EQ(hero->energy, 4);
}

TEST_F(HandTest, PleatedTrousersOpenTheFourthSlot) {
  ownTreasures({TreasureId::PleatedTrousers});
  start();
  EXPECT_EQ(deck->handScripts.size(), 4u);
  EXPECT_TRUE(deck->fourthHandPanel->activeSelf());
  EXPECT_EQ(deck->cardListClone.size(), 6u);
}

// Three cards fill three slots and leave the pile empty, so the only card left to draw is the one
// just played.
TEST_F(HandTest, DeckOfExactlyTheHandGivesThePlayedCardStraightBack) {
  run().setDeck({CardId::Dog1, CardId::Dog2, CardId::Dog3});
  start();
  hero->energy = 5;
  const CardId played = slot(1).getCardId();
  ASSERT_TRUE(deck->playCard(1, {20, 0, 0}));
  EXPECT_EQ(slot(1).getCardId(), played);
}

TEST_F(HandTest, DeckSmallerThanTheHandLeavesSlotsEmptyInsteadOfFailing) {
  run().setDeck({CardId::Dog1, CardId::Dog2});
  start();
  EXPECT_EQ(deck->handScripts.size(), 2u);
  // The third slot's object still exists but is switched off, while handScripts holds only two
  // entries. Index 2 is therefore past its end, and playCard must refuse it.
  EXPECT_FALSE(deck->handObjects[2]->activeSelf());
  hero->energy = 5;
  EXPECT_TRUE(deck->playCard(0, {20, 0, 0}));
  EXPECT_FALSE(deck->playCard(2, {20, 0, 0}));
}

TEST_F(HandTest, UnaffordableCardIsDimmedAndItsDropDoesNothing) {
  for (int i = 1; i <= 10; ++i) rec(static_cast<CardId>(i)).cost = 4;
  start();
  // The test hangs its own image on the slot so that the tint can be read back.
  auto& panel = slot(0).gameObject().addBehaviour<engine::ui::Image>();
  slot(0).panelImage = &panel;
  hero->energy = 3.9f;
  // Without this, one frame of regeneration would move the energy off 3.9 and spoil the exact
  // comparison below.
  hero->energyRateFactor = 0;
  engine.stepFrames(1);
  EXPECT_FLOAT_EQ(panel.color().r, 0.7f);
  const CardId before = slot(0).getCardId();
  const size_t units = engine.findBehaviours<Unit>().size();
  EXPECT_FALSE(deck->playCard(0, {20, 0, 0}));
  EXPECT_EQ(slot(0).getCardId(), before);
  EXPECT_FLOAT_EQ(hero->energy, 3.9f);
  EXPECT_EQ(engine.findBehaviours<Unit>().size(), units);
  // Exactly the cost is enough. The tint follows on the next frame, hence the step before reading
  // it.
  hero->energy = 4;
  engine.stepFrames(1);
  EXPECT_FLOAT_EQ(panel.color().r, 1);
}

TEST_F(HandTest, UnitCardPlacesAllItsUnitsAtTheDropPointWithOneSound) {
  for (int i = 1; i <= 10; ++i) rec(static_cast<CardId>(i)).unitNum = 3;
  start();
  hero->energy = 3;
  const CardId id = slot(0).getCardId();
  // The drop's z of 5 must not reach the units, which are expected at z 0. Their x may differ from
  // 20 by up to 0.2.
  ASSERT_TRUE(deck->playCard(0, {20, 1, 5}));
  EXPECT_EQ(played("card_place"), 1);
  engine.stepFrames(1);
  auto placed = unitsOf(id);
  ASSERT_EQ(placed.size(), 3u);
  for (auto* u : placed) {
    EXPECT_TRUE(u->isFriend);
    EXPECT_EQ(u->gameObject().layer(), battle_layers::kFriendLayerNum);
    EXPECT_NEAR(u->gameObject().position().x, 20, 0.2f);
    EXPECT_EQ(u->gameObject().position().z, 0);
  }
  engine.stepFrames(30);
  // Bodies push the three apart instead of piling them on one point.
  EXPECT_GT((placed[0]->gameObject().position() - placed[1]->gameObject().position()).length(),
            0.3f);
}

class EnergyTest : public BattleFixture {};

// The last field is the energy gained in ten seconds, not the final amount.
struct RegenCase {
  const char* name;
  std::vector<TreasureId> treasures;
  int hp;
  float after10s;
};

class EnergyRegen : public EnergyTest, public ::testing::WithParamInterface<RegenCase> {};

TEST_P(EnergyRegen, FillsByTheRateOverTwo) {
  const RegenCase& c = GetParam();
  ownTreasures(c.treasures);
  run().setHp(c.hp);
  startBattle();
  manager->nextSpawnTime = 1e6f;
  const float start = hero->energy;
  seconds(10);
  EXPECT_NEAR(hero->energy - start, c.after10s, 0.02f);
}

using T = TreasureId;
// The gain is 10 s * rate / 2, so a rate of 1 gives 5. The bonuses add up instead of multiplying:
// 0.1 + 0.2 + 0.2 makes a rate of 1.5 and a gain of 7.5, where a product would give about 7.9.
// SportsDrink counts at 20 HP but not at 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyRegen,
    ::testing::Values(RegenCase{"none", {}, 70, 5}, RegenCase{"greenTea", {T::GreenTea}, 70, 5.5f},
                      RegenCase{"premiumTea", {T::PremiumTea}, 70, 6},
                      RegenCase{"sportsDrinkHealthy", {T::SportsDrink}, 21, 5},
                      RegenCase{"sportsDrinkLow", {T::SportsDrink}, 20, 6},
                      RegenCase{"all", {T::GreenTea, T::PremiumTea, T::SportsDrink}, 5, 7.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyTest, EnergyDrinkStartsAtOneAndTheCeilingIs99) {
  ownTreasures({TreasureId::EnergyDrink});
  startBattle();
  EXPECT_NEAR(hero->energy, 1, 0.01f);
  hero->increaseEnergy(500);
  EXPECT_FLOAT_EQ(hero->energy, 99);
  // Regeneration has to respect the ceiling as well, not just increaseEnergy.
  engine.stepFrames(10);
  EXPECT_FLOAT_EQ(hero->energy, 99);
}

// Landing exactly on zero already logs: 3 - 3 does, 3.4 - 3 does not. The quiet case runs first,
// because a line logged earlier would still be found.
TEST_F(EnergyTest, SpendingDownToZeroLogsTheUnderflow) {
  startBattle();
  hero->energy = 3.4f;
  hero->decreaseEnergy(3);
  EXPECT_NEAR(hero->energy, 0.4f, 1e-5);
  EXPECT_FALSE(engine::logContains("PlayerUnit: energy underflow, held at zero"));
  hero->energy = 3;
  hero->decreaseEnergy(3);
  EXPECT_EQ(hero->energy, 0);
  EXPECT_TRUE(engine::logContains("PlayerUnit: energy underflow, held at zero"));
}

TEST_F(EnergyTest, PauseStopsRegenerationAndTheDecisionStopsItToo) {
  startBattle();
  manager->nextSpawnTime = 1e6f;
  manager->isPaused = true;
  const float e = hero->energy;
  seconds(2);
  EXPECT_EQ(hero->energy, e);
  // The pause is lifted first, so the next two seconds test the end flag alone.
  manager->isPaused = false;
  manager->isGameEnd = true;
  seconds(2);
  EXPECT_EQ(hero->energy, e);
}

TEST_F(EnergyTest, PoisonOnTheHeroClearsTheNoDamageMarkAndWritesTheRunHp) {
  startBattle();
  manager->nextSpawnTime = 1e6f;
  EXPECT_TRUE(manager->isNodamage);
  hero->increasePoison(2);
  // Just past three seconds the 2 poison has cost 2 HP, 70 to 68. The heal of 100 then stops at
  // the maximum of 70.
  seconds(3.05f);
  EXPECT_FALSE(manager->isNodamage);
  EXPECT_EQ(run().hp(), 68);
  EXPECT_EQ(hero->hp, 68);
  hero->increaseHp(100);
  EXPECT_EQ(run().hp(), 70);
}

TEST_F(EnergyTest, RefusedHitsDuringAPauseStillMarkTheBattleAsDamaged) {
  startBattle();
  manager->isPaused = true;
  // The return value is the HP left, here the full 70 because the hit is refused.
  EXPECT_EQ(hero->decreaseHp(5, {}, false, false, false), 70);
  EXPECT_FALSE(manager->isNodamage);
  EXPECT_EQ(run().hp(), 70);
}

}  // namespace
}  // namespace battle_test
