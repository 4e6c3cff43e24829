#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/global_parameter.h"
#include "core/stage_table.h"
#include "core/tag_manager.h"
#include "engine/engine.h"
#include "presentation/bgm_manager.h"
#include "presentation/se_manager.h"
#include "scenes/scenes.h"
#include "support/game_fixture.h"

namespace {

using GP = GlobalParameter;

class StageFlowTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SaveData().init();
    registerScenes();
    engine_.loadSceneNow(TagManager::TITLE_SCENE);
    engine_.stepFrames(130);  // past the opening fade
  }
  // Steps until the scene changes (a fade is one second); returns the new scene's name.
  std::string settle() {
    std::string before = engine_.activeScene();
    for (int i = 0; i < 61; ++i) {
      engine_.step(engine::Time::kHeadlessFrameSeconds);
      if (i < 59) {
        EXPECT_EQ(engine_.activeScene(), before) << "changed before the fade ended";
      }
    }
    return engine_.activeScene();
  }
  // The flow only needs each scene's fade panel, music and sound objects; the scene content
  // is left out so that whole runs over many seeds stay quick.
  virtual void registerScenes() {
    for (const std::string& name : {TagManager::TITLE_SCENE, TagManager::BATTLE_SCENE,
                                    TagManager::SHOP_SCENE, TagManager::END_SCENE}) {
      engine_.registerScene(name,
                            [this](engine::Engine& e) { scenes::addSceneBasics(e, context()); });
    }
  }
  SEManager* se() { return engine_.find(TagManager::SE_MANAGER_TAG)->getBehaviour<SEManager>(); }
  engine::Engine engine_;
};

TEST_F(StageFlowTest, FixedStagesAndTheShopRuleOverWholeRuns) {
  for (Mode mode : {Mode::Normal, Mode::Hard}) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      engine::rng::seed(seed);
      GP::resteAll(mode);
      std::map<int, std::string> sceneAt;
      int lastShop = 0;
      for (;;) {
        if (engine_.activeScene() == TagManager::SHOP_SCENE) {
          StageTable().promoteNextSceneOnShop(engine_);
        } else {
          StageTable::promoteNextScene(engine_);
        }
        int s = GP::getStageNum();
        sceneAt[s] = settle();
        if (StageTable::isLastStage(mode, s)) break;
      }
      SCOPED_TRACE("seed " + std::to_string(seed));
      for (auto [s, scene] : sceneAt) {
        bool shop = scene == TagManager::SHOP_SCENE;
        if (s == 31) {
          EXPECT_TRUE(shop) << "stage 31 is always a shop";
        } else if (StageTable::isBossStage(s) || s == 11 || s == 21) {
          EXPECT_FALSE(shop) << "stage " << s;
        } else if (shop) {
          EXPECT_GE(s - lastShop, 4) << "a random shop needs three battles since the last one";
          EXPECT_GE(s, 4);
        }
        if (shop) {
          ASSERT_TRUE(sceneAt.count(s + 1) || s == 31) << "after a shop comes a battle";
          lastShop = s;
        }
      }
      // Without a fixed stage between, a shop comes by the seventh stage at the latest.
      int firstShop = 0;
      for (auto [s, scene] : sceneAt) {
        if (scene == TagManager::SHOP_SCENE) {
          firstShop = s;
          break;
        }
      }
      EXPECT_GE(firstShop, 4);
      EXPECT_LE(firstShop, 7);
      int previous = 0;
      for (auto [s, scene] : sceneAt) {
        if (scene != TagManager::SHOP_SCENE) continue;
        bool fixedBetween = false;
        for (int k = previous + 1; k <= s; ++k) {
          fixedBetween |= StageTable::isBossStage(k) || k == 11 || k == 21 || k == 31;
        }
        if (!fixedBetween) {
          EXPECT_LE(s - previous, 7) << "shop at " << s << " after " << previous;
        }
        previous = s;
      }
    }
  }
}

TEST_F(StageFlowTest, ShopCounterIsClearedByElevenAndTwentyOneButNotByThirtyOne) {
  struct Case {
    int fromStage, counter;
    int expectCounter;
    std::string scene;
  };
  const Case cases[] = {
      {10, 5, 0, TagManager::BATTLE_SCENE},  // stage 11 clears
      {20, 2, 0, TagManager::BATTLE_SCENE},  // stage 21 clears
      {30, 1, 2, TagManager::SHOP_SCENE},    // stage 31 keeps counting
      {8, 5, 0, TagManager::SHOP_SCENE},     // count 6 at stage 9: certain shop
      {9, 9, 10, TagManager::BATTLE_SCENE},  // stage 10 is a boss battle
      {1, 0, 1, TagManager::BATTLE_SCENE},   // stage 2 cannot be a shop
  };
  for (const auto& c : cases) {
    GP::resteAll(Mode::Normal);
    while (GP::getStageNum() < c.fromStage) GP::nextStageNum();
    GP::shopNotAppear = c.counter;
    StageTable::promoteNextScene(engine_);
    EXPECT_EQ(GP::shopNotAppear, c.expectCounter) << "from stage " << c.fromStage;
    EXPECT_EQ(settle(), c.scene) << "from stage " << c.fromStage;
  }
}

TEST_F(StageFlowTest, PromoteFadesMusicOnlyWhenTheSceneKindChanges) {
  GP::resteAll(Mode::Normal);
  GP::shopNotAppear = 0;
  StageTable::promoteNextScene(engine_);  // stage 2: battle, music plays on
  EXPECT_FALSE(BGMManager::handover(engine_).fadedOut);
  EXPECT_EQ(se()->played(), std::vector<std::string>{"kaidan"});
  settle();
  while (GP::getStageNum() < 9) GP::nextStageNum();
  StageTable::promoteNextScene(engine_);  // stage 10: boss, music fades
  EXPECT_TRUE(BGMManager::handover(engine_).fadedOut);
}

TEST_F(StageFlowTest, NewRunCountsAPlayDiscardsTheSuspensionAndResetsAfterTheFade) {
  SuspensionData s;
  s.stage = 5;
  SaveData().setSuspendData(s);
  GP::addGold(999);
  StageTable::startNewGame(engine_, Mode::HardNoPower);
  EXPECT_EQ(SaveData().getPlayCount(), 1);
  EXPECT_FALSE(SaveData().getSuspensionData().haveSuspension);
  EXPECT_EQ(GP::getGold(), 1099) << "the old scene runs on the old state during the fade";
  EXPECT_EQ(settle(), TagManager::SHOP_SCENE);
  EXPECT_EQ(GP::getGold(), 100);
  EXPECT_EQ(GP::getStageNum(), 0);
  EXPECT_EQ(GP::playMode, Mode::HardNoPower);

  StageTable::startNewGame(engine_, Mode::Normal);
  EXPECT_EQ(settle(), TagManager::BATTLE_SCENE);
  EXPECT_EQ(GP::getStageNum(), 1);
}

TEST_F(StageFlowTest, SuspendOnStageNineResumesOnceIntoTheBossBattle) {
  GP::resteAll(Mode::Normal);
  while (GP::getStageNum() < 9) GP::nextStageNum();
  GP::addGold(40);
  StageTable::backToTitle(engine_, true);
  EXPECT_EQ(settle(), TagManager::TITLE_SCENE);
  EXPECT_EQ(GP::getStageNum(), 1) << "the title starts from a fresh run state";
  EXPECT_TRUE(SaveData().getSuspensionData().haveSuspension);

  BGMManager::handover(engine_).fadedOut = false;
  StageTable::startSuspendGame(engine_);
  EXPECT_TRUE(BGMManager::handover(engine_).fadedOut);
  EXPECT_EQ(se()->played(), (std::vector<std::string>{"kaidan", "kaidan"}));
  EXPECT_FALSE(SaveData().getSuspensionData().haveSuspension) << "a run resumes only once";
  EXPECT_EQ(settle(), TagManager::BATTLE_SCENE);
  EXPECT_EQ(GP::getStageNum(), 10);
  EXPECT_EQ(GP::getGold(), 140);
}

TEST_F(StageFlowTest, LastStagesAndTheEndScene) {
  EXPECT_TRUE(StageTable::isLastStage(Mode::Normal, 32));
  EXPECT_FALSE(StageTable::isLastStage(Mode::Hard, 32));
  EXPECT_TRUE(StageTable::isLastStage(Mode::HardNoPower, 33));
  EXPECT_TRUE(StageTable::isGameClear(Mode::NormalNoPower, 33));
  EXPECT_TRUE(StageTable::isGameClear(Mode::Hard, 34));
  EXPECT_FALSE(StageTable::isGameClear(Mode::Hard, 33));
  StageTable::toEndScene(engine_);
  EXPECT_EQ(settle(), TagManager::END_SCENE);
  EndSceneManager(engine_).clickRestartButton();
  EXPECT_EQ(settle(), TagManager::TITLE_SCENE);
}

TEST_F(StageFlowTest, RunThroughHardReachesOriginAndClears) {
  GP::resteAll(Mode::Hard);
  while (GP::getStageNum() < 31) GP::nextStageNum();
  GP::shopNotAppear = 3;
  StageTable::promoteNextScene(engine_);
  EXPECT_EQ(GP::getStageNum(), 32);
  EXPECT_EQ(settle(), TagManager::BATTLE_SCENE);
  StageTable::promoteNextScene(engine_);
  EXPECT_EQ(GP::getStageNum(), 33);
  EXPECT_EQ(GP::shopNotAppear, 0) << "the origin's stage clears the counter";
  EXPECT_EQ(StageTable().getBossId(33), CardId::ORIGIN);
  GP::nextStageNum();
  EXPECT_TRUE(StageTable::isGameClear(GP::playMode, GP::getStageNum()));
}

// The same flow through the game's real scenes: every stage of a Hard run builds and changes.
class RealSceneFlowTest : public StageFlowTest {
 protected:
  void registerScenes() override { scenes::registerAll(engine_, context()); }
};

TEST_F(RealSceneFlowTest, AHardRunVisitsEveryStageThroughTheRealScenes) {
  GP::resteAll(Mode::Hard);
  std::vector<std::string> visited;
  while (!StageTable::isLastStage(GP::playMode, GP::getStageNum())) {
    if (engine_.activeScene() == TagManager::SHOP_SCENE) {
      StageTable().promoteNextSceneOnShop(engine_);
    } else {
      StageTable::promoteNextScene(engine_);
    }
    visited.push_back(settle());
  }
  EXPECT_EQ(GP::getStageNum(), 33);
  EXPECT_EQ(visited.back(), TagManager::BATTLE_SCENE);
  EXPECT_NE(std::find(visited.begin(), visited.end(), TagManager::SHOP_SCENE), visited.end());
}

TEST(StageTableTest, TablesByStage) {
  StageTable t;
  GP::resetToProcessStart();
  struct Case {
    int stage, row, normalGold, hardGold;
  };
  const Case cases[] = {{1, 0, 30, 22},     {3, 0, 30, 22},    {4, 1, 30, 22},   {9, 2, 30, 22},
                        {10, 0, 100, 75},   {11, 3, 50, 37},   {16, 4, 50, 37},  {19, 5, 50, 37},
                        {20, 4, 150, 112},  {22, 6, 70, 52},   {24, 7, 70, 52},  {25, 8, 70, 52},
                        {26, 9, 70, 52},    {27, 10, 70, 52},  {28, 11, 70, 52}, {29, 12, 70, 52},
                        {30, 12, 200, 150}, {40, 12, 200, 150}};
  for (const auto& c : cases) {
    EXPECT_EQ(t.getEnemyList(c.stage), t.enemyTable[static_cast<size_t>(c.row)]) << c.stage;
    GP::playMode = Mode::Normal;
    EXPECT_EQ(t.getStageClearGold(c.stage), c.normalGold) << c.stage;
    GP::playMode = Mode::HardNoPower;
    EXPECT_EQ(t.getStageClearGold(c.stage), c.hardGold) << c.stage;
  }
  GP::resetToProcessStart();
  EXPECT_EQ(t.getSummonerId(10), CardId::CAT1);
  EXPECT_EQ(t.getSummonerId(20), CardId::CAT2);
  EXPECT_EQ(t.getSummonerId(30), CardId::CAT3);
  EXPECT_EQ(t.getSummonerId(32), CardId::CAT3);
  EXPECT_EQ(t.getBossId(32), CardId::SHEEP);
  EXPECT_EQ(t.getBossId(7), CardId::ORIGIN);
  for (int i = 0; i < 20; ++i) {
    CardId boss = t.getBossId(20);
    EXPECT_TRUE(boss == CardId::HORNET_BOSS2 || boss == CardId::MONKEY_BOSS2 ||
                boss == CardId::PIG_BOSS2);
  }
  EXPECT_TRUE(StageTable::isSummonorBossStage(32));
  EXPECT_FALSE(StageTable::isSummonorBossStage(33));
  EXPECT_TRUE(StageTable::isShopStage(31));
}

}  // namespace
