/*
 * Checks the leaderboards kept in a local SQLite file. LocalGamesClient accepts score reports
 * while signed in, LeaderboardTable stores and ranks them, and BoardScreen shows one board per
 * page. The client and the table work on a database that belongs to the SqliteStore, so each test
 * declares the store first and it outlives them.
 */
#include "services/desktop/local_games_client.h"

#include <gtest/gtest.h>

#include "engine/database.h"
#include "engine/store.h"
#include "engine/ui/button.h"
#include "services/desktop/board_screen.h"
#include "services/leaderboard_ids.h"
#include "support/fake_services.h"
#include "tap.h"

namespace {

using services::desktop::BoardScreen;
using services::desktop::LeaderboardTable;
using services::desktop::LocalGamesClient;

class LocalGamesClientTest : public ::testing::Test {
 protected:
  void SetUp() override { quiet_ = engine::setLogToStderr(false); }
  void TearDown() override { engine::setLogToStderr(quiet_); }
  // The path is the same throughout a test, so a second store opened on it reads what the first
  // one wrote.
  std::string dbPath() const { return dir.str() + "/velmora.sqlite3"; }

  fakes::TempDir dir;
  engine::Engine eng;
  // Clock value handed to the clients. A client that gets now++ sees a later time at each reading,
  // which is what lets equal scores be ordered by age.
  std::int64_t now = 1'766'000'000;
  bool quiet_ = true;
};

TEST_F(LocalGamesClientTest, ReportsAreKeptInTheStoreAndReadBackBestFirstNewestOnTies) {
  {
    // The inner block closes the client and the store before the file is opened again, so the
    // scores read below must come from disk.
    engine::SqliteStore store(dbPath());
    LocalGamesClient client(eng, store.database(), true, [this] { return now++; });
    client.signIn(nullptr);
    const std::string& board = LeaderboardIds::kLeaderboardNormalScore;
    for (std::int64_t score : {300, 575, 120, 575}) client.reportScore(score, board, nullptr);
    // A higher score on another board. If boards were mixed, 9999 would lead the normal list and
    // the list would hold five entries instead of four.
    client.reportScore(9999, LeaderboardIds::kLeaderboardHardScore, nullptr);
  }
  // Reopened as the next run of the program would.
  engine::SqliteStore store(dbPath());
  LeaderboardTable table(store.database());
  auto top = table.top(LeaderboardIds::kLeaderboardNormalScore, 10);
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0].score, 575);
  EXPECT_EQ(top[1].score, 575);
  EXPECT_GT(top[0].reportedAt, top[1].reportedAt) << "the newer of equal scores comes first";
  EXPECT_EQ(top[2].score, 300);
  EXPECT_EQ(top[3].score, 120);
  EXPECT_EQ(table.top(LeaderboardIds::kLeaderboardNormalScore, 2).size(), 2u);
  EXPECT_EQ(table.best(LeaderboardIds::kLeaderboardNormalScore, LocalGamesClient::kLocalPlayer),
            575);
  // A board without reports has no best score at all, which is kept distinct from a best of 0.
  EXPECT_EQ(table.best(LeaderboardIds::kLeaderboardPlayCount, LocalGamesClient::kLocalPlayer),
            std::nullopt);
}

TEST_F(LocalGamesClientTest, BoardNamesAreStoredAsDataNotAsSql) {
  engine::SqliteStore store(dbPath());
  LeaderboardTable table(store.database());
  // Pasted into the SQL text, the quote in this name would end the string early. Reading the row
  // back under the same name shows that it was stored unchanged and that the table still exists.
  const std::string odd = "x'); DROP TABLE leaderboard_reports; --";
  table.add(odd, "local", 5, now);
  ASSERT_EQ(table.top(odd, 10).size(), 1u);
  EXPECT_EQ(table.top(odd, 10)[0].score, 5);
}

TEST_F(LocalGamesClientTest, NothingIsStoredWhileSignedOutOrWhenSignInIsSwitchedOff) {
  engine::SqliteStore store(dbPath());
  LocalGamesClient refusing(eng, store.database(), false);
  std::vector<bool> outcomes;
  refusing.signIn([&](bool ok) { outcomes.push_back(ok); });
  refusing.reportScore(10, LeaderboardIds::kLeaderboardPlayCount,
                       [&](bool ok) { outcomes.push_back(ok); });
  LocalGamesClient client(eng, store.database(), true);
  client.signIn([&](bool ok) { outcomes.push_back(ok); });
  client.signOut();
  client.reportScore(11, LeaderboardIds::kLeaderboardPlayCount, nullptr);
  // In order: the refused sign-in, the refused report and the accepted sign-in. No frame is
  // stepped, so the callbacks have to run during the calls themselves. The report after signOut
  // has no callback and adds nothing here.
  EXPECT_EQ(outcomes, (std::vector<bool>{false, false, true}));
  // Both clients share one database, so an empty list covers the score of 10 as well as the 11.
  EXPECT_TRUE(client.table().top(LeaderboardIds::kLeaderboardPlayCount, 10).empty());
}

TEST_F(LocalGamesClientTest, BoardScreenPagesThroughTheBoardsWithThePlayersBest) {
  engine::SqliteStore store(dbPath());
  LocalGamesClient client(eng, store.database(), true, [this] { return now; });
  client.signIn(nullptr);
  client.reportScore(575, services::scoreLeaderboard(SaveData::Mode::Normal), nullptr);
  client.reportScore(12, services::stageLeaderboard(SaveData::Mode::Normal), nullptr);
  client.reportScore(30, services::stageLeaderboard(SaveData::Mode::Normal), nullptr);
  client.reportScore(9000, *services::ladderLeaderboard(9), nullptr);
  client.showLeaderboards();
  client.showLeaderboards();
  ASSERT_EQ(eng.findBehaviours<BoardScreen>().size(), 1u) << "a second request keeps one open";
  BoardScreen& screen = *eng.findBehaviour<BoardScreen>();
  EXPECT_EQ(screen.title().getText(), "Normal: stage reached");
  // 30 was reported after 12 but ranks first because rows are ordered by score. Rows past the last
  // report stay on screen with empty text.
  EXPECT_EQ(screen.rows()[0].score->getText(), "30");
  EXPECT_EQ(screen.rows()[0].player->getText(), "You");
  EXPECT_EQ(screen.rows()[1].rank->getText(), "2.");
  EXPECT_EQ(screen.rows()[1].score->getText(), "12");
  EXPECT_EQ(screen.rows()[2].score->getText(), "");
  EXPECT_EQ(screen.emptyNote().getText(), "");
  EXPECT_EQ(screen.bestLine().getText(), "Your best: 30");

  eng.stepFrames(1);
  fakes::tapOn(eng, *screen.gameObject()
                         .findChild("Panel")
                         ->findChild("Next")
                         ->getBehaviour<engine::ui::Button>());
  EXPECT_EQ(screen.title().getText(), "Normal: score");
  EXPECT_EQ(screen.bestLine().getText(), "Your best: 575");
  // The screen is on its second page here, so the first step back reaches the first page and the
  // next one wraps to the last.
  screen.previous();
  screen.previous();
  EXPECT_EQ(screen.title().getText(), "Hard ladder 9 and up: score") << "paging wraps around";
  EXPECT_EQ(screen.bestLine().getText(), "Your best: 9000");
  for (int i = 0; i < 3; ++i) screen.previous();
  EXPECT_EQ(screen.title().getText(), "Daily run: score");
  EXPECT_EQ(screen.emptyNote().getText(), "No scores yet");
  EXPECT_EQ(screen.rows()[0].score->getText(), "");
  EXPECT_EQ(screen.bestLine().getText(), "You have no score yet");

  // The language changes while the screen is open, and showPage picks it up when it fills in the
  // title again.
  services::platform(eng).language = Language::Japanese;
  screen.showPage(3);
  EXPECT_EQ(screen.title().getText(), "ハード スコア");
}

}  // namespace
