/*
 * Checks how a run's result reaches the leaderboards: the mapping from a game mode to its board
 * ids, the manager that signs in, the report that waits for that sign-in, and a button that opens
 * the boards after a delay. The fixture runs an engine on fake services, and the fake games client
 * keeps its calls and reports for the tests to read back. With its immediate flag off, a sign-in
 * stays open until completeSignIns() is called, so a test can look at the state before and after
 * the answer.
 */
#include <gtest/gtest.h>

#include <set>

#include "services/button_rank.h"
#include "services/games_service_manager.h"
#include "services/leaderboard_ids.h"
#include "services/leaderboard_report.h"
#include "support/fake_services.h"

namespace {

using Mode = SaveData::Mode;

TEST(LeaderboardIds, EachModeHasItsOwnBoardsAndUnknownModesCountAsNormal) {
  struct Case {
    Mode mode;
    const std::string& stage;
    const std::string& score;
  };
  // The casts of 4 and -1 make modes that have no boards of their own, one past each end of the
  // known values; both must give the Normal pair.
  const Case cases[] = {
      {Mode::Normal, LeaderboardIds::kLeaderboardNormalStage,
       LeaderboardIds::kLeaderboardNormalScore},
      {Mode::Hard, LeaderboardIds::kLeaderboardHardStage, LeaderboardIds::kLeaderboardHardScore},
      {Mode::NormalNoPower, LeaderboardIds::kLeaderboardNormalNoRubyStage,
       LeaderboardIds::kLeaderboardNormalNoRubyScore},
      {Mode::HardNoPower, LeaderboardIds::kLeaderboardHardNoRubyStage,
       LeaderboardIds::kLeaderboardHardNoRubyScore},
      {static_cast<Mode>(4), LeaderboardIds::kLeaderboardNormalStage,
       LeaderboardIds::kLeaderboardNormalScore},
      {static_cast<Mode>(-1), LeaderboardIds::kLeaderboardNormalStage,
       LeaderboardIds::kLeaderboardNormalScore},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(services::stageLeaderboard(c.mode), c.stage) << static_cast<int>(c.mode);
    EXPECT_EQ(services::scoreLeaderboard(c.mode), c.score) << static_cast<int>(c.mode);
  }
  EXPECT_EQ(services::playCountLeaderboard(), LeaderboardIds::kLeaderboardPlayCount);
}

TEST(LeaderboardIds, TheNineBoardIdsAreDistinct) {
  // A set drops duplicates, so two boards sharing an id would leave fewer than nine entries. The
  // ladder band ids are not part of this check.
  std::set<std::string> ids{
      LeaderboardIds::kLeaderboardNormalStage,       LeaderboardIds::kLeaderboardNormalScore,
      LeaderboardIds::kLeaderboardHardStage,         LeaderboardIds::kLeaderboardHardScore,
      LeaderboardIds::kLeaderboardNormalNoRubyStage, LeaderboardIds::kLeaderboardNormalNoRubyScore,
      LeaderboardIds::kLeaderboardHardNoRubyStage,   LeaderboardIds::kLeaderboardHardNoRubyScore,
      LeaderboardIds::kLeaderboardPlayCount};
  EXPECT_EQ(ids.size(), 9u);
}

class GamesServiceManagerTest : public fakes::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Registering only stores the recipe. The manager is created anew on each load of the scene,
    // which is how the tests get a second start with the same games client.
    eng.registerScene("TitleScene", [](engine::Engine& e) {
      e.createObject("GPGS").addBehaviour<GamesServiceManager>();
    });
  }
  /// Loads (or reloads) the scene holding the manager and lets it start.
  void startScene() {
    eng.loadSceneNow("TitleScene");
    eng.stepFrames(1);
  }
};

TEST_F(GamesServiceManagerTest, StartUpInitialisesTheClientSignsInAndLogsTheOutcome) {
  startScene();
  // The whole list is compared, so an extra call or another order fails too: the client is
  // initialised and activated before it is asked to sign in.
  EXPECT_EQ(games->calls, (std::vector<std::string>{
                              "initialize " + services::GamesClientConfig::defaults().applicationId,
                              "debugLog", "activate", "signIn"}));
  EXPECT_TRUE(engine::logContains("login: True"));
}

TEST_F(GamesServiceManagerTest, FailedSignInIsOnlyLogged) {
  games->signInSucceeds = false;
  startScene();
  EXPECT_TRUE(engine::logContains("login: False"));
  EXPECT_FALSE(games->signedIn);
}

TEST_F(GamesServiceManagerTest, SecondStartWhileSignedInDoesNotInitialiseAgain) {
  startScene();
  // Clearing the record leaves the fake signed in. The reloaded scene holds a new manager, so it
  // has to learn from the client, not from its own fields, that there is nothing to do.
  games->calls.clear();
  startScene();
  EXPECT_TRUE(games->calls.empty());
  // After signing out, the next start signs in again.
  eng.findBehaviour<GamesServiceManager>()->signOut();
  games->calls.clear();
  startScene();
  EXPECT_EQ(games->calls.back(), "signIn");
}

TEST_F(GamesServiceManagerTest, SignInPassesTheOutcomeWhenItArrives) {
  games->immediate = false;
  auto& manager = eng.createObject("GamesServiceManager").addBehaviour<GamesServiceManager>();
  std::vector<bool> outcomes;
  manager.signIn([&](bool ok) { outcomes.push_back(ok); });
  EXPECT_TRUE(outcomes.empty());
  games->completeSignIns();
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_TRUE(manager.isSignedIn());
}

TEST_F(GamesServiceManagerTest, RunResultIsReportedInOrderOnlyAfterASuccessfulSignIn) {
  games->immediate = false;
  // No manager was created and no scene loaded here: the report starts the sign-in by itself and
  // holds the three results back until that succeeds.
  services::reportRunResult(eng, Mode::HardNoPower, 12, 3450, 4);
  EXPECT_TRUE(games->reports.empty()) << "nothing before the sign-in ends";
  games->completeSignIns();
  ASSERT_EQ(games->reports.size(), 3u);
  EXPECT_EQ(games->reports[0].board, LeaderboardIds::kLeaderboardHardNoRubyStage);
  EXPECT_EQ(games->reports[0].score, 12);
  EXPECT_EQ(games->reports[1].board, LeaderboardIds::kLeaderboardHardNoRubyScore);
  EXPECT_EQ(games->reports[1].score, 3450);
  EXPECT_EQ(games->reports[2].board, LeaderboardIds::kLeaderboardPlayCount);
  EXPECT_EQ(games->reports[2].score, 4);

  games->reports.clear();
  // A failed sign-in drops the results of that run instead of sending them.
  games->signInSucceeds = false;
  services::reportRunResult(eng, Mode::Normal, 3, 100, 5);
  games->completeSignIns();
  EXPECT_TRUE(games->reports.empty());
}

TEST_F(GamesServiceManagerTest, ALadderRunsScoreAlsoGoesToItsLevelsBand) {
  // The levels are the two ends of each band: 1 to 4 is low, 5 to 8 is middle, 9 and up to at
  // least 12 is high. An off-by-one at a border would pick the neighbour's board.
  const struct {
    int level;
    const std::string* band;
  } cases[] = {{1, &LeaderboardIds::kLeaderboardLadderLow},
               {4, &LeaderboardIds::kLeaderboardLadderLow},
               {5, &LeaderboardIds::kLeaderboardLadderMiddle},
               {8, &LeaderboardIds::kLeaderboardLadderMiddle},
               {9, &LeaderboardIds::kLeaderboardLadderHigh},
               {12, &LeaderboardIds::kLeaderboardLadderHigh}};
  for (const auto& c : cases) {
    games->reports.clear();
    services::reportRunResult(eng, Mode::Hard, 34, 9000, 7, c.level);
    games->completeSignIns();
    ASSERT_EQ(games->reports.size(), 4u) << "level " << c.level;
    // The band comes fourth, after stage, score and play count, and it repeats the run's score of
    // 9000, not its stage of 34.
    EXPECT_EQ(games->reports[3].board, *c.band) << "level " << c.level;
    EXPECT_EQ(games->reports[3].score, 9000);
  }
  games->reports.clear();
  services::reportRunResult(eng, Mode::Hard, 34, 9000, 7, 0);
  games->completeSignIns();
  EXPECT_EQ(games->reports.size(), 3u) << "a plain Hard run has no band";
}

TEST_F(GamesServiceManagerTest, RankButtonOpensTheBoardsOnTheTenthStepAfterTheLastClick) {
  auto& button = eng.createObject("ButtonRank").addBehaviour<ButtonRank>();
  eng.stepFrames(1);
  button.onClick();
  eng.stepFrames(5);
  // The second click starts the wait over. After 5 steps and 9 more, 14 have passed since the
  // first click but only 9 since the second, so nothing is open yet; the next step is the tenth
  // and opens the boards once.
  button.onClick();
  eng.stepFrames(9);
  EXPECT_EQ(games->boardsShown, 0);
  eng.stepFrames(1);
  EXPECT_EQ(games->boardsShown, 1);
  EXPECT_EQ(button.showDelayFrames, 0);
  eng.stepFrames(20);
  EXPECT_EQ(games->boardsShown, 1);
}

}  // namespace
