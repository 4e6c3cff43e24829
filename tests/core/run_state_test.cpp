/*
 * Checks RunState, the object that holds one run: its start values by mode, the limits on its
 * numbers, the continue snapshot and the round trip through suspension data. Tests use the run
 * owned by the fixture's context or build their own from the treasure catalog. Starting a run
 * reads upgrades and treasures from a SaveData profile, so these must be released before startNew
 * is called. Treasure effects belong to the run too and have to follow its treasure list through
 * every reset and restore.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "core/run_state.h"
#include "core/save_data.h"
#include "support/game_fixture.h"

namespace {

class RunStateTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    profile().init();
  }
  // Returns a new SaveData on each call. They all work on the context's one profile, so a change
  // made through one is seen by the next.
  SaveData profile() { return context().profile(); }
  RunState& run() { return context().run; }
  // 3 Life, 2 Power and 1 Gold upgrades released.
  static void releaseUpgrades(SaveData s) {
    // The parameter is a copy, but its writes still reach the stored profile, as the higher start
    // values in the tests show. Indices count from 0.
    for (int i = 0; i < 3; ++i) s.enableStatBoost(StatBoost::Life, i);
    for (int i = 0; i < 2; ++i) s.enableStatBoost(StatBoost::Power, i);
    s.enableStatBoost(StatBoost::Gold, 0);
  }
};

TEST_F(RunStateTest, ANewRunInEveryModeWithAndWithoutUpgrades) {
  struct Case {
    Mode mode;
    bool upgrades;
    int hp, power, gold, stage;
    bool withoutRelease;
  };
  // With upgrades, Normal gets 70 + 3 * 10 = 100 HP, 2 power and 100 + 100 gold. The NoPower modes
  // keep their base values whatever the profile has released, and start at stage 0.
  const Case cases[] = {
      {Mode::Normal, false, 70, 0, 100, 1, false},
      {Mode::Hard, false, 50, 0, 100, 1, false},
      {Mode::NormalNoPower, false, 70, 0, 100, 0, true},
      {Mode::HardNoPower, false, 50, 0, 100, 0, true},
      {Mode::Normal, true, 100, 2, 200, 1, false},
      {Mode::Hard, true, 80, 2, 200, 1, false},
      {Mode::NormalNoPower, true, 70, 0, 100, 0, true},
      {Mode::HardNoPower, true, 50, 0, 100, 0, true},
  };
  for (const auto& c : cases) {
    engine::MemoryStore store;  // a profile of its own per case
    SaveData profile(store);
    profile.init();
    if (c.upgrades) {
      releaseUpgrades(profile);
      profile.addTreasureId(TreasureId::Key);
    }
    RunState run(testing_support::shippedCatalogs().treasures);
    // Gives the run a card, a continue flag and a purchase that startNew has to clear.
    run.addCard(CardId::Pig3);
    run.setContinued(true);
    run.countLifePurchase();
    run.startNew(c.mode, profile);
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.upgrades);
    EXPECT_EQ(run.maxHp(), c.hp);
    EXPECT_EQ(run.hp(), c.hp);
    EXPECT_EQ(run.releasePower(), c.power);
    EXPECT_EQ(run.gold(), c.gold);
    EXPECT_EQ(run.stage(), c.stage);
    EXPECT_EQ(run.withoutRelease(), c.withoutRelease);
    EXPECT_EQ(run.mode(), c.mode);
    EXPECT_TRUE(run.boughtNothing());
    EXPECT_FALSE(run.continued());
    EXPECT_EQ(run.lifePurchases(), 0);
    EXPECT_EQ(run.deck(), RunState::startingDeck());
    bool carriesKey = c.upgrades && !c.withoutRelease;
    EXPECT_EQ(run.treasures(),
              carriesKey ? std::vector<TreasureId>{TreasureId::Key} : std::vector<TreasureId>{});
    // Key is worth 1 box damage, so this shows that the effects were worked out from the carried
    // treasures and not only listed.
    EXPECT_EQ(run.effects().boxDamageBonus, carriesKey ? 1 : 0);
  }
}

TEST_F(RunStateTest, UnlockedRiceBallRaisesHpAfterTheLifeUpgrades) {
  releaseUpgrades(profile());
  profile().addTreasureId(TreasureId::RiceBall);
  run().startNew(Mode::Normal, profile());
  // 70 at the start, 30 from the Life upgrades and 10 from RiceBall.
  EXPECT_EQ(run().maxHp(), 110);
  EXPECT_EQ(run().hp(), 110);
}

TEST_F(RunStateTest, ClampsOnHpAndGold) {
  // No run is started here: the context's run already has a maximum of 70 HP and 100 gold, so 30
  // of 70 becomes 40 of 80.
  run().setHp(30);
  run().raiseMaxHp(10);
  EXPECT_EQ(run().hp(), 40);
  EXPECT_EQ(run().maxHp(), 80);
  run().heal(100);
  EXPECT_EQ(run().hp(), 80);
  run().loseHp(500);
  EXPECT_EQ(run().hp(), 0);
  run().spendGold(150);
  EXPECT_EQ(run().gold(), 0);
  run().earnGold(30);
  EXPECT_EQ(run().gold(), 30);
}

TEST_F(RunStateTest, ArithmeticOnTheRunSaturatesAtTheStoredRanges) {
  struct Case {
    const char* what;
    std::function<void(RunState&)> act;
    std::function<int(const RunState&)> read;
    int expected;
  };
  // Most amounts are chosen so that plain int arithmetic would overflow: 100 gold plus INT_MAX
  // must stop at 1,000,000,000. Spending INT_MIN + 1 is a negative spend that would overflow
  // upwards, and the following INT_MAX must still end at 0. The stage stays at 34 when advanced
  // from there.
  const Case cases[] = {
      {"stage", [](RunState& r) { r.setStage(34), r.nextStage(); },
       [](const RunState& r) { return r.stage(); }, 34},
      {"gold up", [](RunState& r) { r.earnGold(INT_MAX), r.earnGold(INT_MAX); },
       [](const RunState& r) { return r.gold(); }, 1'000'000'000},
      {"gold down", [](RunState& r) { r.spendGold(INT_MIN + 1), r.spendGold(INT_MAX); },
       [](const RunState& r) { return r.gold(); }, 0},
      {"max HP", [](RunState& r) { r.raiseMaxHp(INT_MAX), r.raiseMaxHp(INT_MAX); },
       [](const RunState& r) { return r.maxHp(); }, 1'000'000},
      {"HP follows", [](RunState& r) { r.raiseMaxHp(INT_MAX), r.heal(INT_MAX); },
       [](const RunState& r) { return r.hp(); }, 1'000'000},
      {"HP lost", [](RunState& r) { r.loseHp(INT_MAX); }, [](const RunState& r) { return r.hp(); },
       0},
      {"power",
       [](RunState& r) {
         // The first call already lands on the limit of 99; the second shows that one more step
         // does not pass it.
         r.raiseReleasePower(INT_MAX);
         r.raiseReleasePower(1);
       },
       [](const RunState& r) { return r.releasePower(); }, 99},
      {"shop rule counter",
       [](RunState& r) {
         // The counter only grows by one per call, so it is put at its limit through a resumed
         // suspension and then counted once more.
         SuspensionData s = r.suspension();
         s.stagesSinceShop = 1'000'000;
         r.resume(s, false, false);
         r.countStageSinceShop();
       },
       [](const RunState& r) { return r.stagesSinceShop(); }, 1'000'000},
  };
  for (const Case& c : cases) {
    // The cases share one run, so each starts it anew to keep the previous case's extremes out.
    run().startNew(Mode::Normal, profile());
    c.act(run());
    EXPECT_EQ(c.read(run()), c.expected) << c.what;
  }
}

TEST_F(RunStateTest, ContinueSnapshotDropsWhatTheLostBattleGave) {
  run().startNew(Mode::Normal, profile());
  run().saveContinueSnapshot();
  run().addTreasure(TreasureId::Peach);
  run().earnGold(80);
  run().loseHp(60);
  // Peach raises the maximum from 70 to 95 as it is added, so the restore has to undo the effect
  // as well as the list entry.
  EXPECT_EQ(run().maxHp(), 95);
  run().restoreContinueSnapshot();
  EXPECT_TRUE(run().treasures().empty());
  // Equal to default effects: with the treasure gone, nothing of it may linger.
  EXPECT_EQ(run().effects(), rules::TreasureEffects());
  EXPECT_EQ(run().maxHp(), 70);
  EXPECT_EQ(run().hp(), 70);
  EXPECT_EQ(run().gold(), 100);
}

TEST_F(RunStateTest, SuspendAndResumeRoundTripEveryField) {
  run().startNew(Mode::HardNoPower, profile());
  run().nextStage();
  run().nextStage();
  // HardNoPower starts with 50 HP, so this gives 57 and the loss of 12 leaves 45. The counters
  // that follow are raised 1, 2, 3, 4, 5 and 6 times so that two swapped fields cannot go
  // unnoticed.
  run().raiseMaxHp(7);
  run().loseHp(12);
  run().earnGold(55);
  run().countLifePurchase();
  for (int i = 0; i < 2; ++i) run().countUpgradePurchase();
  for (int i = 0; i < 3; ++i) run().countDeletePurchase();
  for (int i = 0; i < 4; ++i) run().countStageSinceShop();
  for (int i = 0; i < 5; ++i) run().countCleanMinorBattle();
  for (int i = 0; i < 6; ++i) run().countCleanBossBattle();
  run().raiseReleasePower(7);
  run().setContinued(true);
  run().setBoughtNothing(false);
  run().setDeck({CardId::Cat2, CardId::Dog4});
  run().addTreasure(TreasureId::Fan);
  run().addTreasure(TreasureId::PleatedTrousers);
  const SuspensionData before = run().suspension();
  SaveData saved = profile();
  // These two flags are stored beside the suspension data and not in it, so they are set and
  // handed to resume separately.
  saved.setContinued(run().continued());
  saved.setBoughtNothing(run().boughtNothing());
  saved.setSuspendData(before);

  // A new object has no leftovers, so whatever it holds afterwards came from the stored data.
  RunState resumed(testing_support::shippedCatalogs().treasures);
  resumed.resume(saved.getSuspensionData(), saved.continued(), saved.boughtNothing());
  EXPECT_EQ(resumed.suspension(), before);
  EXPECT_EQ(resumed.stage(), 2);
  EXPECT_EQ(resumed.hp(), 45);
  EXPECT_TRUE(resumed.continued());
  EXPECT_FALSE(resumed.boughtNothing());
  EXPECT_EQ(resumed.mode(), Mode::HardNoPower);
  EXPECT_TRUE(resumed.withoutRelease());
  // The suspension stores treasures but no effects; resume has to derive both values again from
  // the list.
  EXPECT_EQ(resumed.effects().hpCostPercent, 70);
  EXPECT_EQ(resumed.effects().extraHandSlots, 1);
}

}  // namespace
