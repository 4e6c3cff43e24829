#include <gtest/gtest.h>

#include <set>

#include "fake_services.h"
#include "services/button_rank.h"
#include "services/gpgs_ids.h"
#include "services/gpgs_manager.h"
#include "services/leaderboard_report.h"

namespace {

using Mode = SaveData::Mode;

TEST(LeaderboardIds, EachModeHasItsOwnBoardsAndUnknownModesCountAsNormal) {
  struct Case {
    Mode mode;
    const std::string& stage;
    const std::string& score;
  };
  const Case cases[] = {
      {Mode::Normal, GPGSIds::leaderboard_normal_stage, GPGSIds::leaderboard_normal_score},
      {Mode::Hard, GPGSIds::leaderboard_hard_stage, GPGSIds::leaderboard_hard_score},
      {Mode::NormalNoPower, GPGSIds::leaderboard_normal_no_ruby_stage,
       GPGSIds::leaderboard_normal_no_ruby_score},
      {Mode::HardNoPower, GPGSIds::leaderboard_hard_no_ruby_stage,
       GPGSIds::leaderboard_hard_no_ruby_score},
      {static_cast<Mode>(4), GPGSIds::leaderboard_normal_stage, GPGSIds::leaderboard_normal_score},
      {static_cast<Mode>(-1), GPGSIds::leaderboard_normal_stage, GPGSIds::leaderboard_normal_score},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(services::stageLeaderboard(c.mode), c.stage) << static_cast<int>(c.mode);
    EXPECT_EQ(services::scoreLeaderboard(c.mode), c.score) << static_cast<int>(c.mode);
  }
  EXPECT_EQ(services::playCountLeaderboard(), GPGSIds::leaderboard_play_count);
}

TEST(LeaderboardIds, TheNineBoardIdsAreDistinct) {
  std::set<std::string> ids{GPGSIds::leaderboard_normal_stage,
                            GPGSIds::leaderboard_normal_score,
                            GPGSIds::leaderboard_hard_stage,
                            GPGSIds::leaderboard_hard_score,
                            GPGSIds::leaderboard_normal_no_ruby_stage,
                            GPGSIds::leaderboard_normal_no_ruby_score,
                            GPGSIds::leaderboard_hard_no_ruby_stage,
                            GPGSIds::leaderboard_hard_no_ruby_score,
                            GPGSIds::leaderboard_play_count};
  EXPECT_EQ(ids.size(), 9u);
}

class GPGSManagerTest : public fakes::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    eng.registerScene("TitleScene", [](engine::Engine& e) {
      e.createObject("GPGS").addBehaviour<GPGSManager>();
    });
  }
  /// Loads (or reloads) the scene holding the manager and lets it start.
  void startScene() {
    eng.loadSceneNow("TitleScene");
    eng.stepFrames(1);
  }
};

TEST_F(GPGSManagerTest, StartUpInitialisesTheClientSignsInAndLogsTheOutcome) {
  startScene();
  EXPECT_EQ(games->calls, (std::vector<std::string>{
                              "initialize " + services::GamesClientConfig::defaults().applicationId,
                              "debugLog", "activate", "signIn"}));
  EXPECT_TRUE(engine::logContains("login: True"));
}

TEST_F(GPGSManagerTest, FailedSignInIsOnlyLogged) {
  games->signInSucceeds = false;
  startScene();
  EXPECT_TRUE(engine::logContains("login: False"));
  EXPECT_FALSE(games->signedIn);
}

TEST_F(GPGSManagerTest, SecondStartWhileSignedInDoesNotInitialiseAgain) {
  startScene();
  games->calls.clear();
  startScene();
  EXPECT_TRUE(games->calls.empty());
  // After signing out, the next start signs in again.
  eng.findBehaviour<GPGSManager>()->SingOut();
  games->calls.clear();
  startScene();
  EXPECT_EQ(games->calls.back(), "signIn");
}

TEST_F(GPGSManagerTest, SignInPassesTheOutcomeWhenItArrives) {
  games->immediate = false;
  auto& manager = eng.createObject("GPGSManager").addBehaviour<GPGSManager>();
  std::vector<bool> outcomes;
  manager.SignIn([&](bool ok) { outcomes.push_back(ok); });
  EXPECT_TRUE(outcomes.empty());
  games->completeSignIns();
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_TRUE(manager.IsLogined());
}

TEST_F(GPGSManagerTest, RunResultIsReportedInOrderOnlyAfterASuccessfulSignIn) {
  games->immediate = false;
  services::reportRunResult(eng, Mode::HardNoPower, 12, 3450, 4);
  EXPECT_TRUE(games->reports.empty()) << "nothing before the sign-in ends";
  games->completeSignIns();
  ASSERT_EQ(games->reports.size(), 3u);
  EXPECT_EQ(games->reports[0].board, GPGSIds::leaderboard_hard_no_ruby_stage);
  EXPECT_EQ(games->reports[0].score, 12);
  EXPECT_EQ(games->reports[1].board, GPGSIds::leaderboard_hard_no_ruby_score);
  EXPECT_EQ(games->reports[1].score, 3450);
  EXPECT_EQ(games->reports[2].board, GPGSIds::leaderboard_play_count);
  EXPECT_EQ(games->reports[2].score, 4);

  games->reports.clear();
  games->signInSucceeds = false;
  services::reportRunResult(eng, Mode::Normal, 3, 100, 5);
  games->completeSignIns();
  EXPECT_TRUE(games->reports.empty());
}

TEST_F(GPGSManagerTest, RankButtonOpensTheBoardsOnTheTenthStepAfterTheLastClick) {
  auto& button = eng.createObject("ButtonRank").addBehaviour<ButtonRank>();
  eng.stepFrames(1);
  button.OnClick();
  eng.stepFrames(5);
  button.OnClick();
  eng.stepFrames(9);
  EXPECT_EQ(games->boardsShown, 0);
  eng.stepFrames(1);
  EXPECT_EQ(games->boardsShown, 1);
  EXPECT_EQ(button.dispTimer, 0);
  eng.stepFrames(20);
  EXPECT_EQ(games->boardsShown, 1);
}

}  // namespace
