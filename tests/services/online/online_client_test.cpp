// The online games client against a stand-in server on 127.0.0.1: the player's choice, one
// registration, the outbox through an offline spell, a server that is down, a restart of the
// game and a crash between sending and forgetting a run, and the board screen's online rows.
#include "services/online/online_client.h"
#include "core/history_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/database.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/ui/button.h"
#include "fake_board_server.h"
#include "services/desktop/board_screen.h"
#include "services/desktop/tap.h"
#include "services/leaderboard_ids.h"
#include "services/online/consent_question.h"
#include "services/online/online_api.h"
#include "services/online/threaded_transport.h"
#include "support/fake_services.h"

namespace {

using services::desktop::BoardScreen;
using services::online::OnlineGamesClient;

// Plays the part of the game around the client. The fake server and the data folder outlive
// closeGame(), so closing and opening again is a restart with the same files. The client works
// only when poll() is called, and it reads time from the now field, so a test decides when answers
// are handled and when a retry is due.
class OnlineClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    quiet_ = engine::setLogToStderr(false);
    engine::clearLog();
    openGame();
  }
  void TearDown() override {
    closeGame();
    engine::setLogToStderr(quiet_);
  }

  /// Starts "the game": the store of the data folder and a client of the fake server.
  void openGame() { openGame(server.url()); }
  void openGame(const std::string& url) {
    store = std::make_unique<engine::SqliteStore>(dir.str() + "/velmora.sqlite3");
    client = std::make_unique<OnlineGamesClient>(
        eng, *store, store->database(), url,
        std::make_unique<services::online::ThreadedTransport>(url), true, [this] { return now; });
    // Signing in without a callback is part of every start, so tests begin with a signed-in client
    // whose player has not yet chosen about online boards.
    client->signIn(nullptr);
  }
  /// Ends it as a closed window or a crash would: answers not yet handled are lost.
  void closeGame() {
    // The client was built on the store and its database, so it has to go before them.
    client.reset();
    store.reset();
  }
  void sayYes() { client->setOnlineBoards(true); }

  /// Polls as the frames would until `done` holds; false after ten seconds of real time.
  template <class Pred>
  bool pollUntil(Pred done) {
    // The limit uses the real clock because the server answers on another thread in real time. The
    // client's own clock stands still here, so a retry wait cannot run out inside this loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      client->poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  /// Lets every wait of the client run out and polls a while: nothing more should be sent.
  void pollForAWhile() {
    for (int i = 0; i < 40; ++i) {
      // Each round moves the client's clock past its longest retry wait, so anything still due
      // would be sent at once. The short sleep gives the server's thread time to answer.
      now += OnlineGamesClient::kMaxRetrySeconds + 1;
      client->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  static bool logged(const std::string& part) {
    for (const auto& line : engine::logLines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  // The defaults make a lost Hard run that reached stage 7. The id is the history row's, which the
  // outbox uses to recognise a run; the log is what the fake server uses to recognise one.
  static HistoryRow finishedRun(std::int64_t id, const std::string& log, int score) {
    HistoryRow row;
    row.id = id;
    row.mode = 1;
    row.result = 1;
    row.stage = 7;
    row.score = score;
    row.actionLog = log;
    return row;
  }

  fakes::TempDir dir;
  fakes::FakeBoardServer server;
  engine::Engine eng;
  std::unique_ptr<engine::SqliteStore> store;
  std::unique_ptr<OnlineGamesClient> client;
  double now = 1000;
  bool quiet_ = true;
};

TEST_F(OnlineClientTest, NothingLeavesTheMachineUntilThePlayerSaysYes) {
  server.start();
  ASSERT_TRUE(client->choicePending());
  client->submitRun(finishedRun(1, "log one", 100), 0);
  client->setOnlineBoards(false);
  client->submitRun(finishedRun(2, "log two", 200), 0);
  // One run ended before any choice was made and one after a No. Neither may cause a request, even
  // once all waits have run out.
  pollForAWhile();
  EXPECT_EQ(server.registrations(), 0);
  EXPECT_EQ(server.submissions(), 0);
  EXPECT_EQ(client->waitingRuns(), 0) << "a run ended while off is not kept for later";

  // The first-time question, answered with a tap on Yes.
  store->setInt(services::online::kOnlineBoardsKey, -1);
  // The -1 written above marks the choice as not made, since the No given earlier would otherwise
  // keep the question from coming up.
  client->askFirstTimeQuestions();
  auto* question = eng.find(services::online::ConsentQuestion::kObjectName);
  ASSERT_NE(question, nullptr);
  eng.stepFrames(1);
  fakes::tapOn(eng,
               *question->findChild("Panel")->findChild("Yes")->getBehaviour<engine::ui::Button>());
  EXPECT_TRUE(client->onlineBoardsOn());
  EXPECT_FALSE(client->choicePending());
  // The choice counts as soon as the button is tapped, but the question's object is gone only
  // after another frame.
  eng.stepFrames(1);
  EXPECT_EQ(eng.find(services::online::ConsentQuestion::kObjectName), nullptr);
  client->askFirstTimeQuestions();
  EXPECT_EQ(eng.find(services::online::ConsentQuestion::kObjectName), nullptr)
      << "an answered question is not asked again";

  client->submitRun(finishedRun(3, "log three", 300), 0);
  ASSERT_TRUE(pollUntil([&] { return server.runs().size() == 1; }));
  EXPECT_EQ(server.runs()[0].log, "log three");
}

TEST_F(OnlineClientTest, RegistersOnceKeepsTheTokenAndNeverLogsIt) {
  server.start();
  sayYes();
  client->submitRun(finishedRun(1, "log one", 100), 0);
  ASSERT_TRUE(pollUntil([&] { return client->waitingRuns() == 0; }));
  closeGame();
  openGame();  // the next start of the game
  client->submitRun(finishedRun(2, "log two", 200), 0);
  ASSERT_TRUE(pollUntil([&] { return server.runs().size() == 2; }));

  // The second run came from a new client, so a single registration shows that the id and token
  // were read back from the store.
  EXPECT_EQ(server.registrations(), 1);
  const std::string token = store->getString(services::online::kPlayerTokenKey);
  ASSERT_TRUE(services::online::isToken(token));
  EXPECT_EQ(store->getString(services::online::kPlayerIdKey), "1");
  // Each request names the player and the token as id, dot, token. The fake numbers players from
  // 1, so the first one sends 1 before the dot.
  for (const std::string& auth : server.authorizations()) EXPECT_EQ(auth, "Bearer 1." + token);
  for (const auto& line : engine::logLines())
    EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

TEST_F(OnlineClientTest, TheTokenGoesOnlyToTheServerThatGaveIt) {
  server.start();
  sayYes();
  ASSERT_TRUE(pollUntil([&] { return client->registered(); }));
  const std::string first = store->getString(services::online::kPlayerTokenKey);
  closeGame();

  // The same store is opened against a second server. Both servers number their first player 1, so
  // only the token tells them apart, and the fake builds it from its port to make the two differ.
  fakes::FakeBoardServer other;  // the game started with another --server
  other.start();
  openGame(other.url());
  // The saved registration belongs to the first server, so for this one the client counts as
  // unregistered and has to ask for a token of its own.
  EXPECT_FALSE(client->registered());
  client->submitRun(finishedRun(1, "a run", 100), 0);
  ASSERT_TRUE(pollUntil([&] { return other.runs().size() == 1; }));
  EXPECT_EQ(other.registrations(), 1);
  for (const std::string& auth : other.authorizations())
    EXPECT_EQ(auth.find(first), std::string::npos) << "the first server's token went elsewhere";
  EXPECT_EQ(server.submissions(), 0);
}

TEST_F(OnlineClientTest, ARunPlayedOfflineIsSentOnceWhenTheNetworkComesBack) {
  sayYes();  // the server is not there yet
  HistoryRow row = finishedRun(4, "the run's log", 1290);
  row.daily = true;
  client->submitRun(row, 20270103);
  for (int i = 0; i < 20; ++i) client->poll();
  // The run cannot be sent before a registration, and that is what fails while nothing listens on
  // the port. The run itself stays in the outbox.
  ASSERT_TRUE(pollUntil([&] { return logged("registration failed"); }));
  EXPECT_EQ(client->waitingRuns(), 1);

  server.start();
  // Still waiting out its retry: nothing is asked before the wait ends.
  for (int i = 0; i < 20; ++i) client->poll();
  EXPECT_EQ(server.registrations(), 0);
  // The wait after a failure grows no longer than kMaxRetrySeconds, so one second more ends it
  // whatever its length was.
  now += OnlineGamesClient::kMaxRetrySeconds + 1;
  ASSERT_TRUE(pollUntil([&] { return client->waitingRuns() == 0; }));
  // Further polls with all waits run out would show a second sending, which the count of
  // submissions below rules out.
  pollForAWhile();

  EXPECT_EQ(server.submissions(), 1);
  ASSERT_EQ(server.runs().size(), 1u);
  EXPECT_EQ(server.runs()[0].log, "the run's log");
  const nlohmann::json claim = server.runs()[0].claim;
  EXPECT_EQ(claim, nlohmann::json::parse(R"({"mode":"hard","daily":"20270103","result":"lost",
                                             "stage":7,"score":1290})"));
}

TEST_F(OnlineClientTest, TheOutboxKeepsARunAcrossARestartWhileTheServerIsDown) {
  server.start();
  sayYes();
  server.unavailable = true;
  client->submitRun(finishedRun(5, "first end", 100), 0);
  // The fake counts the submission but answers 503 before it stores the run, so this end of run 5
  // has been tried and is still unsent.
  ASSERT_TRUE(pollUntil([&] { return logged("sending a run failed (status 503)"); }));
  // A retry of the lost run ends in the same history row: its unsent entry is replaced.
  client->submitRun(finishedRun(5, "retried to the end", 900), 0);
  EXPECT_EQ(client->waitingRuns(), 1);
  closeGame();

  server.unavailable = false;
  openGame();
  EXPECT_EQ(client->waitingRuns(), 1);
  // The fake clock has not moved since the failure, so the reopened client must send without a
  // wait left over from the old one.
  ASSERT_TRUE(pollUntil([&] { return client->waitingRuns() == 0; }));
  pollForAWhile();
  ASSERT_EQ(server.runs().size(), 1u);
  EXPECT_EQ(server.runs()[0].log, "retried to the end");
}

TEST_F(OnlineClientTest, ACrashBetweenSendingAndForgettingARunCountsItOnce) {
  server.start();
  sayYes();
  ASSERT_TRUE(pollUntil([&] { return client->registered(); }));
  client->submitRun(finishedRun(6, "sent, then the game died", 100), 0);
  client->poll();  // starts sending; the answer will never be handled
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // This loop must not call poll(), or the client would handle the answer and forget the run. The
  // fake holds its lock for the whole request, so once submissions() reads 1 the run is already
  // stored.
  while (server.submissions() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(server.submissions(), 1);
  closeGame();

  openGame();
  EXPECT_EQ(client->waitingRuns(), 1) << "the answer was not handled, so the run is still kept";
  ASSERT_TRUE(pollUntil([&] { return client->waitingRuns() == 0; }));
  // The kept run goes out a second time. The fake finds the same player and log, answers 200 with
  // the old run's number and adds nothing, so two submissions leave one run.
  EXPECT_EQ(server.submissions(), 2);
  EXPECT_EQ(server.runs().size(), 1u) << "the same log counts once";
}

TEST_F(OnlineClientTest, APlayerTheServerForgotRegistersAgainAndTheRunStillGoes) {
  server.start();
  sayYes();
  ASSERT_TRUE(pollUntil([&] { return client->registered(); }));
  // The fake now answers 401 to the saved token. The client has to treat that as a lost
  // registration, not as a refusal of the run: it registers again and then sends the same run.
  server.forgetPlayers();
  client->submitRun(finishedRun(7, "after the reset", 100), 0);
  ASSERT_TRUE(pollUntil([&] { return client->waitingRuns() == 0; }));
  EXPECT_EQ(server.registrations(), 2);
  ASSERT_EQ(server.runs().size(), 1u);
  // Forgetting the players does not reset the fake's numbering, so the new registration gets 2.
  EXPECT_EQ(server.runs()[0].player, 2);
}

TEST_F(OnlineClientTest, ARunTheServerRefusesForGoodIsDroppedWithItsReason) {
  server.start();
  sayYes();
  HistoryRow first = finishedRun(1, "the day's attempt", 500);
  first.daily = true;
  HistoryRow second = finishedRun(2, "a second go at the same day", 900);
  second.daily = true;
  client->submitRun(first, 20270103);
  // The two runs differ in id and log, so neither replaces the other in the outbox and the fake
  // does not take them for the same run. Only the shared day makes it answer 409 to the second.
  client->submitRun(second, 20270103);
  // A refused run leaves the outbox as an accepted one does; otherwise it would be retried on
  // every wait and this would not reach 0.
  ASSERT_TRUE(pollUntil([&] { return client->waitingRuns() == 0; }));
  pollForAWhile();
  EXPECT_EQ(server.submissions(), 2) << "a refused run is not sent again";
  ASSERT_EQ(server.runs().size(), 1u);
  EXPECT_EQ(server.runs()[0].log, "the day's attempt");
  EXPECT_TRUE(logged("refused a run (409): this player has run this daily already"));
}

class OnlineBoardScreenTest : public OnlineClientTest {
 protected:
  BoardScreen& openBoards() {
    client->showLeaderboards();
    auto* screen = eng.findBehaviour<BoardScreen>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  void tap(BoardScreen& screen, const std::string& button) {
    eng.stepFrames(1);
    fakes::tapOn(eng, *screen.gameObject()
                           .findChild("Panel")
                           ->findChild(button)
                           ->getBehaviour<engine::ui::Button>());
  }
};

TEST_F(OnlineBoardScreenTest, ShowsTheOnlineBoardMarkedVerifiedAndSaysWhenItIsOffline) {
  server.start();
  sayYes();
  // The local board gets 12 while the run sent online has stage 7 and score 1290, so the number on
  // the screen tells which source is shown.
  client->reportScore(12, services::stageLeaderboard(SaveData::Mode::Normal), nullptr);
  client->submitRun(finishedRun(1, "a run", 1290), 0);
  ASSERT_TRUE(pollUntil([&] { return client->waitingRuns() == 0; }));

  BoardScreen& screen = openBoards();
  // No poll has run since the screen opened, so the answer cannot have been handled yet.
  EXPECT_EQ(screen.source(), BoardScreen::Source::Loading);
  ASSERT_TRUE(pollUntil([&] { return screen.source() == BoardScreen::Source::Online; }));
  // The run was played in Hard, yet it appears here because the fake lists all its runs on
  // whichever board is asked for.
  EXPECT_EQ(screen.title().getText(), "Normal: stage reached");
  EXPECT_EQ(screen.rows()[0].rank->getText(), "1.");
  EXPECT_EQ(screen.rows()[0].score->getText(), "7") << "a stage board shows the stage";
  EXPECT_EQ(screen.rows()[0].player->getText().rfind("You (Player ", 0), 0u);
  EXPECT_EQ(screen.rows()[0].date->getText(), "✓ verified");
  EXPECT_EQ(screen.rows()[1].score->getText(), "");

  // The next board is Normal's score board. The same row now shows 1290 instead of 7, so the
  // column follows the kind of board.
  tap(screen, "Next");
  ASSERT_TRUE(pollUntil([&] { return screen.source() == BoardScreen::Source::Online; }));
  EXPECT_EQ(screen.rows()[0].score->getText(), "1290");
  tap(screen, "AroundMe");
  EXPECT_TRUE(screen.aroundMe());
  ASSERT_TRUE(pollUntil([&] { return screen.source() == BoardScreen::Source::Online; }));

  // Going back asks the server for the stage board again. That request fails, and the screen falls
  // back to the local 12 with a note that says so.
  server.stop();
  tap(screen, "Previous");
  ASSERT_TRUE(pollUntil([&] { return screen.source() == BoardScreen::Source::Offline; }));
  EXPECT_EQ(screen.sourceNote().getText(), "Offline: showing the scores kept on this device");
  EXPECT_EQ(screen.rows()[0].score->getText(), "12") << "the local scores stand in";
}

TEST_F(OnlineBoardScreenTest, ThePlayerWhoKeepsRunsHereSeesTheLocalBoardsInEitherLanguage) {
  server.start();
  client->setOnlineBoards(false);
  BoardScreen& screen = openBoards();
  // With online boards off the source is settled when the screen opens, without a loading state or
  // a poll.
  EXPECT_EQ(screen.source(), BoardScreen::Source::Local);
  EXPECT_EQ(screen.sourceNote().getText(),
            "The scores kept on this device (online boards: Settings)");
  screen.close();
  eng.stepFrames(1);

  // The language is set before the second screen is opened, so its texts are made in Japanese from
  // the start.
  services::platform(eng).language = Language::Japanese;
  sayYes();
  BoardScreen& japanese = openBoards();
  ASSERT_TRUE(pollUntil([&] { return japanese.source() == BoardScreen::Source::Online; }));
  EXPECT_EQ(japanese.sourceNote().getText(),
            "オンラインランキング：サーバーが再生して確かめたプレイだけ");
  EXPECT_EQ(server.submissions(), 0) << "reading the boards sends no run";
}

}  // namespace

TEST_F(OnlineClientTest, EachRunsStandingOnTheBoardsIsKeptAndAskedAgainWhilePending) {
  using State = services::GamesClient::RunStatus::State;
  server.start();
  sayYes();
  EXPECT_EQ(client->runStatus(1), std::nullopt) << "never sent";
  client->submitRun(finishedRun(1, "log one", 100), 0);
  ASSERT_TRUE(client->runStatus(1));
  // Waiting means the run is still in the outbox. Once the fake has answered 202 the standing
  // becomes Pending, which lasts until the server gives a verdict.
  EXPECT_EQ(client->runStatus(1)->state, State::Waiting);
  ASSERT_TRUE(pollUntil([&] { return client->waitingRuns() == 0; }));
  EXPECT_EQ(client->runStatus(1)->state, State::Pending);

  // Asked while the server has not replayed it: nothing changes.
  bool changed = false;
  // The callback tells of a change, not of an answer: a reply that still says pending leaves it
  // uncalled.
  client->refreshRunStatus(1, [&] { changed = true; });
  pollForAWhile();
  EXPECT_FALSE(changed);
  EXPECT_EQ(client->runStatus(1)->state, State::Pending);

  // The number given to decide() is the server's, counted in order of arrival. It equals the
  // history row's id here only because row 1 was sent first and row 2 will be second.
  server.decide(1, "rejected", "claimed score 1290, replayed 1180");
  client->refreshRunStatus(1, [&] { changed = true; });
  ASSERT_TRUE(pollUntil([&] { return changed; }));
  EXPECT_EQ(client->runStatus(1)->state, State::Rejected);
  EXPECT_EQ(client->runStatus(1)->reason, "claimed score 1290, replayed 1180");

  // A submission the server refuses outright is rejected with its words; both outlast a restart.
  HistoryRow daily = finishedRun(2, "daily one", 300);
  daily.daily = true;
  client->submitRun(daily, 20270103);
  ASSERT_TRUE(pollUntil([&] { return client->waitingRuns() == 0; }));
  daily.id = 3;
  daily.actionLog = "daily again";
  // Row 3 claims the same day as row 2 and gets a 409, so it has no run number on the server. Its
  // standing can come only from the refusal itself, with the error text as the reason.
  client->submitRun(daily, 20270103);
  ASSERT_TRUE(pollUntil([&] { return client->waitingRuns() == 0; }));
  closeGame();
  openGame();
  EXPECT_EQ(client->runStatus(1)->state, State::Rejected);
  EXPECT_EQ(client->runStatus(2)->state, State::Pending);
  ASSERT_TRUE(client->runStatus(3));
  EXPECT_EQ(client->runStatus(3)->state, State::Rejected);
  EXPECT_EQ(client->runStatus(3)->reason, "this player has run this daily already");

  // Turned off, nothing is asked.
  server.decide(2, "verified", "");
  // The verdict is ready on the server, but with online boards off the refresh sends no question
  // and row 2 stays as it was. Turning them on and asking again brings Verified.
  client->setOnlineBoards(false);
  changed = false;
  client->refreshRunStatus(2, [&] { changed = true; });
  pollForAWhile();
  EXPECT_FALSE(changed);
  client->setOnlineBoards(true);
  client->refreshRunStatus(2, [&] { changed = true; });
  ASSERT_TRUE(pollUntil([&] { return changed; }));
  EXPECT_EQ(client->runStatus(2)->state, State::Verified);
}
