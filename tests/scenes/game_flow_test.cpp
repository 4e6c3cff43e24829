/*
 * Drives the stage flow by direct calls instead of button presses and checks which scene, stage,
 * gold and shop counter each move leads to. A test sets up the shared run state, calls the flow to
 * begin a move, then calls settle() to step through the fade and learn the new scene. Checks
 * placed before settle() see what changes at the call, those after it what changes with the scene.
 * The first fixture uses nearly empty scenes so that many seeded runs stay quick; the second swaps
 * in the real ones and inherits the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/scene_names.h"
#include "core/stage_table.h"
#include "engine/engine.h"
#include "presentation/bgm_manager.h"
#include "presentation/se_manager.h"
#include "scenes/scene_flow.h"
#include "scenes/scene_view.h"
#include "scenes/scenes.h"
#include "support/scene_fixture.h"

namespace {

class StageFlowTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    setUpScenes({.startedProfile = true, .portraitScreen = false});
    scenes::installFlow(engine, context());
    // Virtual, and called from SetUp rather than a constructor, so a derived fixture's scenes are
    // the ones registered. It has to come before load, which needs the title scene to exist.
    registerFlowScenes();
    load(scene_names::kTitleScene);  // past the opening fade
  }
  // Steps until the scene changes (a fade is one second); returns the new scene's name.
  std::string settle() {
    // The first 59 steps must leave the scene's name unchanged; the change may fall on step 60 or
    // 61, which leaves a frame of slack around the one-second fade. A move from battle to battle
    // returns the same name, so callers read the stage number as well.
    std::string before = engine.activeScene();
    for (int i = 0; i < 61; ++i) {
      engine.step(engine::Time::kHeadlessFrameSeconds);
      if (i < 59) {
        EXPECT_EQ(engine.activeScene(), before) << "changed before the fade ended";
      }
    }
    return engine.activeScene();
  }
  // The flow only needs each scene's fade panel, music and sound objects; the scene content
  // is left out so that whole runs over many seeds stay quick.
  virtual void registerFlowScenes() {
    for (const std::string& name : {scene_names::kTitleScene, scene_names::kBattleScene,
                                    scene_names::kShopScene, scene_names::kEndScene}) {
      engine.registerScene(name,
                           [this](engine::Engine& e) { scenes::addSceneBasics(e, context()); });
    }
  }
  SceneFlow& flow() { return context().sceneFlow(); }
  RunState& run() { return context().run; }
  // Returned by value, so the tests ask for it again after each move instead of holding on to one.
  SaveData profile() { return context().profile(); }
  void setStage(int stage) { run().setStage(stage); }
  // Builds the counter up from zero one stage at a time; a count of 0 just clears it.
  void setStagesSinceShop(int count) {
    run().resetStagesSinceShop();
    for (int i = 0; i < count; ++i) run().countStageSinceShop();
  }
  SEManager* se() { return engine.find("SEManager")->getBehaviour<SEManager>(); }
};

// Plays 40 seeded runs in each of two modes, noting the scene of every stage from 2 to the last,
// then checks the fixed stages, the first shop and the gaps between shops on that record.
TEST_F(StageFlowTest, FixedStagesAndTheShopRuleOverWholeRuns) {
  for (Mode mode : {Mode::Normal, Mode::Hard}) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      context().random.seed(seed);
      run().startNew(mode, profile());
      std::map<int, std::string> sceneAt;
      // Zero stands for the start of the run, so the first shop is held to the same distance as
      // later ones: stage 4 at the earliest.
      int lastShop = 0;
      for (;;) {
        if (engine.activeScene() == scene_names::kShopScene) {
          flow().leaveShop();
        } else {
          flow().toNextStage();
        }
        // The stage number has already moved on when the call returns, while the scene follows
        // only at the end of the fade, so the number is read first and the scene stored under it.
        int s = run().stage();
        sceneAt[s] = settle();
        if (StageTable::isLastStage(mode, s)) break;
      }
      SCOPED_TRACE("seed " + std::to_string(seed));
      for (auto [s, scene] : sceneAt) {
        bool shop = scene == scene_names::kShopScene;
        if (s == 31) {
          EXPECT_TRUE(shop) << "stage 31 is always a shop";
        } else if (StageTable::isBossStage(s) || s == 11 || s == 21) {
          EXPECT_FALSE(shop) << "stage " << s;
        } else if (shop) {
          // With a shop at stage 4 the next may come at 8 at the earliest, after battles at 5, 6
          // and 7.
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
      // The map is ordered by stage, so the first match is the earliest shop.
      for (auto [s, scene] : sceneAt) {
        if (scene == scene_names::kShopScene) {
          firstShop = s;
          break;
        }
      }
      EXPECT_GE(firstShop, 4);
      EXPECT_LE(firstShop, 7);
      int previous = 0;
      for (auto [s, scene] : sceneAt) {
        if (scene != scene_names::kShopScene) continue;
        bool fixedBetween = false;
        // The range leaves out the previous shop and takes in this one. With shops at 7 and 15 the
        // gap is 8, but stages 10 and 11 lie between, so the limit of seven is not applied.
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
  // Each row is one move from fromStage with the counter preset. The expected counter is the value
  // after the move: 5 becomes 6 at stage 9, which forces a shop and clears it to 0, while 9
  // becomes 10 at stage 10 because a boss battle is no shop.
  struct Case {
    int fromStage, counter;
    int expectCounter;
    std::string scene;
  };
  const Case cases[] = {
      {10, 5, 0, scene_names::kBattleScene},  // stage 11 clears
      {20, 2, 0, scene_names::kBattleScene},  // stage 21 clears
      {30, 1, 2, scene_names::kShopScene},    // stage 31 keeps counting
      {8, 5, 0, scene_names::kShopScene},     // count 6 at stage 9: certain shop
      {9, 9, 10, scene_names::kBattleScene},  // stage 10 is a boss battle
      {1, 0, 1, scene_names::kBattleScene},   // stage 2 cannot be a shop
  };
  for (const auto& c : cases) {
    run().startNew(Mode::Normal, profile());
    while (run().stage() < c.fromStage) run().nextStage();
    setStagesSinceShop(c.counter);
    flow().toNextStage();
    EXPECT_EQ(run().stagesSinceShop(), c.expectCounter) << "from stage " << c.fromStage;
    EXPECT_EQ(settle(), c.scene) << "from stage " << c.fromStage;
  }
}

TEST_F(StageFlowTest, PromoteFadesMusicOnlyWhenTheSceneKindChanges) {
  run().startNew(Mode::Normal, profile());
  setStagesSinceShop(0);
  flow().toNextStage();  // stage 2: battle, music plays on
  // Read before settle(), since the choice to fade the music is made when the move begins.
  EXPECT_FALSE(BGMManager::handover(engine).fadedOut);
  EXPECT_EQ(se()->played(), std::vector<std::string>{"stairs"});
  settle();
  setStage(9);
  flow().toNextStage();  // stage 10: boss, music fades
  EXPECT_TRUE(BGMManager::handover(engine).fadedOut);
}

TEST_F(StageFlowTest, NewRunCountsAPlayDiscardsTheSuspensionAndResetsAfterTheFade) {
  SuspensionData s;
  s.stage = 5;
  profile().setSuspendData(s);
  // A new run starts with 100 gold, so this makes 1099. That odd sum tells the old state from the
  // new one on either side of the fade.
  run().earnGold(999);
  flow().startNewGame(Mode::HardNoPower);
  EXPECT_EQ(profile().getPlayCount(), 1);
  EXPECT_FALSE(profile().getSuspensionData().haveSuspension);
  EXPECT_EQ(run().gold(), 1099) << "the old scene runs on the old state during the fade";
  EXPECT_EQ(settle(), scene_names::kShopScene);
  EXPECT_EQ(run().gold(), 100);
  EXPECT_EQ(run().stage(), 0);
  EXPECT_EQ(run().mode(), Mode::HardNoPower);

  // The contrast to the mode above, which opens in a shop at stage 0: Normal opens in battle at
  // stage 1.
  flow().startNewGame(Mode::Normal);
  EXPECT_EQ(settle(), scene_names::kBattleScene);
  EXPECT_EQ(run().stage(), 1);
}

TEST_F(StageFlowTest, SuspendOnStageNineResumesOnceIntoTheBossBattle) {
  run().startNew(Mode::Normal, profile());
  setStage(9);
  // 100 to start with and 40 earned give the 140 expected after resuming.
  run().earnGold(40);
  flow().backToTitle(true);
  EXPECT_EQ(settle(), scene_names::kTitleScene);
  EXPECT_EQ(run().stage(), 1) << "the title starts from a fresh run state";
  EXPECT_TRUE(profile().getSuspensionData().haveSuspension);

  // Cleared by hand so that the next check sees the fade asked for by resuming, not one left over
  // from the way to the title.
  BGMManager::handover(engine).fadedOut = false;
  flow().resumeSuspendedGame();
  EXPECT_TRUE(BGMManager::handover(engine).fadedOut);
  EXPECT_EQ(se()->played(), (std::vector<std::string>{"stairs", "stairs"}));
  EXPECT_FALSE(profile().getSuspensionData().haveSuspension) << "a run resumes only once";
  EXPECT_EQ(settle(), scene_names::kBattleScene);
  EXPECT_EQ(run().stage(), 10);
  EXPECT_EQ(run().gold(), 140);
}

TEST_F(StageFlowTest, LastStagesAndTheEndScene) {
  // The run is cleared one stage past its last: 32 and 33 in the Normal modes, 33 and 34 in the
  // Hard ones.
  EXPECT_TRUE(StageTable::isLastStage(Mode::Normal, 32));
  EXPECT_FALSE(StageTable::isLastStage(Mode::Hard, 32));
  EXPECT_TRUE(StageTable::isLastStage(Mode::HardNoPower, 33));
  EXPECT_TRUE(StageTable::isGameClear(Mode::NormalNoPower, 33));
  EXPECT_TRUE(StageTable::isGameClear(Mode::Hard, 34));
  EXPECT_FALSE(StageTable::isGameClear(Mode::Hard, 33));
  flow().toEnding();
  EXPECT_EQ(settle(), scene_names::kEndScene);
  flow().backToTitle(false);
  EXPECT_EQ(settle(), scene_names::kTitleScene);
}

TEST_F(StageFlowTest, RunThroughHardReachesOriginAndClears) {
  run().startNew(Mode::Hard, profile());
  setStage(31);
  setStagesSinceShop(3);
  flow().toNextStage();
  EXPECT_EQ(run().stage(), 32);
  EXPECT_EQ(settle(), scene_names::kBattleScene);
  flow().toNextStage();
  EXPECT_EQ(run().stage(), 33);
  EXPECT_EQ(run().stagesSinceShop(), 0) << "the origin's stage clears the counter";
  EXPECT_EQ(context().stages().getBossId(33, context().random), CardId::Origin);
  // Steps the number past the last stage directly, from 33 to 34, without asking the flow for
  // another scene.
  run().nextStage();
  EXPECT_TRUE(StageTable::isGameClear(run().mode(), run().stage()));
}

// The same flow through the game's real scenes: every stage of a Hard run builds and changes.
class RealSceneFlowTest : public StageFlowTest {
 protected:
  void registerFlowScenes() override { scenes::registerAll(engine, context()); }
};

// Each settle() also checks that the real scene does not change before its fade ends. The walk
// stops on reaching stage 33, so the last entry is that stage's battle.
TEST_F(RealSceneFlowTest, AHardRunVisitsEveryStageThroughTheRealScenes) {
  run().startNew(Mode::Hard, profile());
  std::vector<std::string> visited;
  while (!StageTable::isLastStage(run().mode(), run().stage())) {
    if (engine.activeScene() == scene_names::kShopScene) {
      flow().leaveShop();
    } else {
      flow().toNextStage();
    }
    visited.push_back(settle());
  }
  EXPECT_EQ(run().stage(), 33);
  EXPECT_EQ(visited.back(), scene_names::kBattleScene);
  EXPECT_NE(std::find(visited.begin(), visited.end(), scene_names::kShopScene), visited.end());
}

}  // namespace
