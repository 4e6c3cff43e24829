#include <gtest/gtest.h>

#include <memory>

#include "core/save_data.h"
#include "engine/log.h"
#include "engine/store.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::TempDir;

constexpr const char* kFreshProfile =
    R"({"releasedList":[],"lifeUpList":[false,false,false,false,false,false,false,false,false,false],)"
    R"("powerUpList":[false,false,false,false,false,false,false,false,false,false],)"
    R"("goldUpList":[false,false,false,false,false,false,false,false,false,false],)"
    R"("ruby":0,"playCount":0,"shopCount":0,"tipCount":0,"doneSheepBattle":false,)"
    R"("doneOriginBattle":false,"normalStage":0,"hardStage":0,"normalNoPowerStage":0,)"
    R"("hardNoPowerStage":0,"normalScore":0,"hardScore":0,"normalNoPowerScore":0,)"
    R"("hardNoPowerScore":0,"soundMute":false,"beforeOpenDate":0,"suspensionData":)"
    R"({"haveSuspension":false,"stage":1,"hpMax":30,"hp":30,"gold":100,"buyLifeCount":0,)"
    R"("buyUpgradeCount":0,"buyDeleteCount":0,"shopNotAppear":0,"noDamageZako":0,)"
    R"("noDamageBoss":0,"addPower":0,"playMode":0,"isNoRuby":false,"decklist":[],)"
    R"("playerTreasureList":[]}})";

// Every operation against a real file store that is closed and reopened between calls.
class SaveDataFileTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    reopen();
    profile().init();
  }
  void TearDown() override {
    file_.reset();
    GameFixture::TearDown();
  }
  void reopen() {
    file_.reset();
    file_ = std::make_unique<engine::SqliteStore>(dir_.file("velmora.sqlite3"));
  }
  /// The profile in the file store as it is now open.
  SaveData profile() { return SaveData(*file_); }
  TempDir dir_;
  std::unique_ptr<engine::SqliteStore> file_;
};

TEST_F(SaveDataFileTest, InitWritesTheFreshProfileByteForByteOnce) {
  EXPECT_EQ(file_->getString(SaveData::kKeySaveData), kFreshProfile);
  profile().addRuby(5);
  reopen();
  profile().init();
  EXPECT_EQ(profile().getRuby(), 5) << "a second init leaves the profile alone";
}

TEST_F(SaveDataFileTest, EveryOperationSurvivesReopening) {
  SaveData s = profile();
  s.addTreasureId(TreasureId::Peach);
  s.addTreasureId(TreasureId::Peach);
  s.enableStatBoost(StatBoost::Gold, 3);
  s.addRuby(10);
  s.addRuby(-30);
  s.setResult(Mode::HardNoPower, 21, 5400);
  s.incPlayCount();
  s.setShopCount(4);
  s.setTipCount(9);
  s.setDoneSheepBattle(true);
  s.setDoneOriginBattle(true);
  s.setSoundMute(true);
  s.setLastOpenDate(20261223);
  reopen();
  SaveData r = profile();
  EXPECT_EQ(r.getReleasedTreasureList(),
            (std::vector<TreasureId>{TreasureId::Peach, TreasureId::Peach}));
  EXPECT_TRUE(r.isTreasureReleased(TreasureId::Peach));
  EXPECT_FALSE(r.isTreasureReleased(TreasureId::HotPot));
  EXPECT_TRUE(r.isReleased(StatBoost::Gold, 3));
  EXPECT_FALSE(r.isReleased(StatBoost::Life, 3));
  EXPECT_EQ(r.getRuby(), -20) << "no lower bound on rubies";
  int stage = 0, score = 0;
  r.getResult(Mode::HardNoPower, stage, score);
  EXPECT_EQ(stage, 21);
  EXPECT_EQ(score, 5400);
  r.getResult(static_cast<Mode>(7), stage, score);
  EXPECT_EQ(stage, 0) << "an out-of-range mode reads the Normal fields";
  EXPECT_EQ(r.getPlayCount(), 1);
  EXPECT_EQ(r.getShopCount(), 4);
  EXPECT_EQ(r.getTipCount(), 9);
  EXPECT_TRUE(r.getDoneSheepBattle());
  EXPECT_TRUE(r.getDoneOriginBattle());
  EXPECT_TRUE(r.getSoundMute());
  EXPECT_EQ(r.getLastOpenDate(), 20261223);
}

TEST_F(SaveDataFileTest, SuspensionIsStoredAsValidAndCanBeCleared) {
  EXPECT_FALSE(profile().continued());
  SuspensionData s;
  s.haveSuspension = false;
  s.stage = 9;
  s.decklist = {CardId::Dog2, CardId::Heal3};
  s.playerTreasureList = {TreasureId::Key};
  s.playMode = Mode::Hard;
  profile().setContinued(true);
  profile().setSuspendData(s);
  reopen();
  SuspensionData back = profile().getSuspensionData();
  EXPECT_TRUE(back.haveSuspension) << "stored suspensions are always valid";
  s.haveSuspension = true;
  EXPECT_EQ(back, s);
  EXPECT_TRUE(profile().continued()) << "the flag was committed with the profile";
  profile().resetSuspendData();
  EXPECT_EQ(profile().getSuspensionData(), SaveData::emptySuspension());
}

class SaveDataTest : public GameFixture {};

TEST_F(SaveDataTest, ReleasedCountCountsEveryTrueEntry) {
  SaveData s(store_);
  s.init();
  s.enableStatBoost(StatBoost::Power, 0);
  s.enableStatBoost(StatBoost::Power, 5);
  EXPECT_EQ(s.getReleasedCount(StatBoost::Power), 2);
  EXPECT_EQ(s.getReleasedCount(StatBoost::Life), 0);
  s.enableStatBoost(StatBoost::Power, 10);  // out of range: refused, nothing written
  EXPECT_TRUE(engine::logContains("enableStatBoost: index 10 is outside 0 to 9"));
  EXPECT_FALSE(s.isReleased(StatBoost::Power, -1));
}

TEST_F(SaveDataTest, ReleaseLevelFollowsTheLeadingRequirementsMet) {
  struct Case {
    int treasures;
    int upgradesOfEach;
    bool goldZeroMissing;
    ReleasableLevel level;
  };
  const Case cases[] = {
      {0, 0, false, ReleasableLevel::Level1},  {3, 1, false, ReleasableLevel::Level2},
      {5, 2, false, ReleasableLevel::Level2},  {6, 2, false, ReleasableLevel::Level3},
      {30, 10, true, ReleasableLevel::Level1}, {27, 9, false, ReleasableLevel::Level10},
  };
  for (const auto& c : cases) {
    SaveData::Item item = SaveData::freshItem();
    for (int i = 0; i < c.treasures; ++i)
      item.releasedList.push_back(static_cast<TreasureId>(i % 30));
    for (int i = 0; i < c.upgradesOfEach; ++i) {
      item.lifeUpList[static_cast<size_t>(i)] = item.powerUpList[static_cast<size_t>(i)] =
          item.goldUpList[static_cast<size_t>(i)] = true;
    }
    if (c.goldZeroMissing) item.goldUpList[0] = false;
    SaveData s(store_);
    s.save(item);
    EXPECT_EQ(s.getReleasableLevel(), c.level) << c.treasures << " treasures, " << c.upgradesOfEach;
  }
}

TEST_F(SaveDataTest, DamagedProfileIsKeptAndRecoveredFromTheLastGoodCopy) {
  SaveData s(store_);
  s.init();
  s.addRuby(120);
  s.addRuby(3);  // the backup now holds the profile with 120 rubies
  store_.setString(SaveData::kKeySaveData, R"({"releasedList":[],"ruby":)");
  store_.commit();
  EXPECT_EQ(SaveData(store_).getRuby(), 120) << "recovered, not silently reset";
  EXPECT_EQ(store_.getString(SaveData::kKeySaveDataDamaged), R"({"releasedList":[],"ruby":)");
  EXPECT_TRUE(SaveData::fromJson(store_.getString(SaveData::kKeySaveData)).has_value())
      << "the repaired text is stored at once";
  int errors = 0;
  for (const auto& line : engine::logLines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST_F(SaveDataTest, ProfileMissingMembersWithoutBackupStartsFreshButKeepsTheText) {
  const std::string partial = R"({"ruby":50})";
  store_.setString(SaveData::kKeySaveData, partial);
  store_.commit();
  SaveData(store_).init();
  EXPECT_EQ(SaveData(store_).getRuby(), 0);
  EXPECT_EQ(store_.getString(SaveData::kKeySaveDataDamaged), partial);
  EXPECT_EQ(store_.getString(SaveData::kKeySaveData), kFreshProfile);
}

TEST_F(SaveDataTest, ReaderRejectsWrongKindsAndAcceptsItsOwnText) {
  std::string error;
  EXPECT_TRUE(SaveData::fromJson(kFreshProfile, &error).has_value()) << error;
  const std::string fresh = kFreshProfile;
  const size_t ruby = fresh.find("\"ruby\":0");
  const std::string wrong = fresh.substr(0, ruby) + "\"ruby\":\"0\"" + fresh.substr(ruby + 8);
  EXPECT_FALSE(SaveData::fromJson(wrong, &error).has_value());
  EXPECT_NE(error.find("ruby"), std::string::npos);
  const size_t first = fresh.find("[false,");
  const std::string shortArray = fresh.substr(0, first) + "[" + fresh.substr(first + 7);
  EXPECT_FALSE(SaveData::fromJson(shortArray).has_value());
}

}  // namespace
