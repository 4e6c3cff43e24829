/*
 * Checks the values of the current run, which GlobalParameter holds in static members: what a new
 * run starts with, how HP and gold are clamped, and how the continue snapshot and the suspension
 * data bring a run back. Because that state is shared by every caller, a test that needs known
 * values first calls resteAll or relies on the fixture's start state. SaveData objects are made on
 * the spot without naming a store, so they work on the store that was last made active.
 */
#include <gtest/gtest.h>

#include "core/global_parameter.h"
#include "core/save_data.h"
#include "support/game_fixture.h"

namespace {

using GP = GlobalParameter;

class GlobalParameterTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SaveData().init();
  }
  // 3 Life, 2 Power and 1 Gold upgrades released.
  void releaseUpgrades() {
    SaveData s;
    for (int i = 0; i < 3; ++i) s.enableStatusUp(StatusUpId::Life, i);
    for (int i = 0; i < 2; ++i) s.enableStatusUp(StatusUpId::Power, i);
    s.enableStatusUp(StatusUpId::Gold, 0);
  }
};

TEST_F(GlobalParameterTest, ResetInEveryModeWithAndWithoutUpgrades) {
  struct Case {
    Mode mode;
    bool upgrades;
    int hp, power, gold, stage;
    bool noRuby;
  };
  // Each Life upgrade adds 10 HP, so three turn 70 into 100 and 50 into 80; the Gold upgrade adds
  // 100. The NoPower modes ignore released upgrades and begin at stage 0 instead of 1.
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
    engine::setActiveStore(&store);
    SaveData().init();
    if (c.upgrades) {
      releaseUpgrades();
      SaveData().addTreasureId(TreasureId::Key);
    }
    // Leaves traces of an earlier run, so the checks below fail if the reset skips one of these
    // fields.
    GP::decklist.push_back(CardId::PIG3);
    GP::isContinue = true;
    GP::buyLifeCount = 4;
    GP::resteAll(c.mode);
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.upgrades);
    EXPECT_EQ(GP::getHPMax(), c.hp);
    EXPECT_EQ(GP::getHP(), c.hp);
    EXPECT_EQ(GP::addPower, c.power);
    EXPECT_EQ(GP::getGold(), c.gold);
    EXPECT_EQ(GP::getStageNum(), c.stage);
    EXPECT_EQ(GP::isNoRuby, c.noRuby);
    EXPECT_EQ(GP::playMode, c.mode);
    EXPECT_TRUE(GP::isSumoguri);
    EXPECT_FALSE(GP::isContinue);
    EXPECT_EQ(GP::buyLifeCount, 0);
    EXPECT_EQ(GP::decklist, GP::defaultDeckList);
    // The released Key is handed to the new run only in the modes that also apply upgrades.
    bool carriesKey = c.upgrades && !c.noRuby;
    EXPECT_EQ(GP::playerTreasureList,
              carriesKey ? std::vector<TreasureId>{TreasureId::Key} : std::vector<TreasureId>{});
  }
  // The last case's store was destroyed with its loop pass, so the active pointer must return to
  // the fixture's store before another profile access.
  engine::setActiveStore(&store_);
}

TEST_F(GlobalParameterTest, UnlockedOnigiriRaisesHpAfterTheLifeUpgrades) {
  releaseUpgrades();
  SaveData().addTreasureId(TreasureId::Onigiri);
  GP::resteAll(Mode::Normal);
  // 70 at the start, 30 from three Life upgrades and 10 from Onigiri.
  EXPECT_EQ(GP::getHPMax(), 110);
  EXPECT_EQ(GP::getHP(), 110);
}

TEST_F(GlobalParameterTest, ClampsOnHpAndGold) {
  GP::setHP(30);
  // Raising the maximum raises current HP by the same amount: 30 of 70 becomes 40 of 80.
  GP::addHPMax(10);
  EXPECT_EQ(GP::getHP(), 40);
  EXPECT_EQ(GP::getHPMax(), 80);
  GP::addHP(100);
  EXPECT_EQ(GP::getHP(), 80);
  GP::subHP(500);
  EXPECT_EQ(GP::getHP(), 0);
  GP::subGold(150);
  EXPECT_EQ(GP::getGold(), 0);
  GP::addGold(30);
  EXPECT_EQ(GP::getGold(), 30);
}

TEST_F(GlobalParameterTest, ContinueSnapshotDropsWhatTheLostBattleGave) {
  GP::resteAll(Mode::Normal);
  GP::buffContinueData();
  // Pushing into the list changes no HP, so the gain in maximum HP is added by hand on the next
  // line.
  GP::playerTreasureList.push_back(TreasureId::Peach);
  GP::addHPMax(25);
  GP::addGold(80);
  GP::subHP(60);
  GP::deployContinueData();
  EXPECT_TRUE(GP::playerTreasureList.empty());
  EXPECT_EQ(GP::getHPMax(), 70);
  EXPECT_EQ(GP::getHP(), 70);
  EXPECT_EQ(GP::getGold(), 100);
}

TEST_F(GlobalParameterTest, SuspendAndResumeRoundTripEveryField) {
  GP::resteAll(Mode::HardNoPower);
  GP::nextStageNum();
  GP::nextStageNum();
  // From 50 HP the maximum becomes 57, and losing 12 leaves the 45 expected after resuming. The
  // counters below get different values so that swapped fields show up.
  GP::addHPMax(7);
  GP::subHP(12);
  GP::addGold(55);
  GP::buyLifeCount = 1;
  GP::buyUpgradeCount = 2;
  GP::buyDeleteCount = 3;
  GP::shopNotAppear = 4;
  GP::noDamageZako = 5;
  GP::noDamageBoss = 6;
  GP::addPower = 7;
  GP::isContinue = true;
  GP::isSumoguri = false;
  GP::decklist = {CardId::CAT2, CardId::DOG4};
  GP::playerTreasureList = {TreasureId::Fan, TreasureId::Hakama};
  SuspensionData before = GP::convertSuspendData();
  SaveData().setSuspendData(before);

  // Wipes the static state, so that the values checked afterwards cannot be leftovers.
  GP::resetToProcessStart();
  GP::deploySuspendData(SaveData().getSuspensionData());
  EXPECT_EQ(GP::convertSuspendData(), before);
  EXPECT_EQ(GP::getStageNum(), 2);
  EXPECT_EQ(GP::getHP(), 45);
  EXPECT_TRUE(GP::isContinue);
  EXPECT_FALSE(GP::isSumoguri);
  EXPECT_EQ(GP::playMode, Mode::HardNoPower);
  EXPECT_TRUE(GP::isNoRuby);
}

}  // namespace
