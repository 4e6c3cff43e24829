// The game's own online client against the real server: the greedy bot plays a run in the game
// started with --server; the run's end goes to the outbox and out; the server replays it, and
// the game's board screen lists it from the online board, marked verified.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/game.h"
#include "core/history_table.h"
#include "engine/log.h"
#include "engine/store.h"
#include "server_fixture.h"
#include "services/desktop/board_screen.h"
#include "services/online/online_client.h"
#include "services/online/run_outbox.h"
#include "services/platform_services.h"
#include "sim/whole_run.h"

namespace {

using nlohmann::json;

TEST(GameClientTest, ABotsRunFromTheGameVerifiesAndShowsOnTheGamesBoardScreen) {
  if (server_test::clusterUrl().empty())
    GTEST_SKIP() << "no VELMORA_TEST_DATABASE: run make server-test";
  server_test::ServerProcess server(server_test::freshDatabase(), {"--workers", "2"});
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  const bool previous = engine::setLogToStderr(false);
  server_test::TempFolder folder;

  sim::RunConfig config;
  config.seed = 5;
  config.dataDir = folder.path + "/game";
  config.server = url;
  // Played until its end has written the history row (and so the outbox entry).
  std::int64_t rowId = 0;
  config.onRecorded = [&rowId](const HistoryRow& row) { rowId = row.id; };
  const sim::RunRecord record = sim::playWholeRun(config);
  ASSERT_GT(rowId, 0);
  ASSERT_NE(record.outcome, sim::Outcome::Hung);

  // The next start of the game sends what the run's end left in the outbox.
  app::Options options;
  options.headless = true;
  options.dataDir = config.dataDir;
  options.lang = "en";
  options.server = url;
  app::Game game(options);
  services::online::RunOutbox outbox(game.store().database());
  auto& client = *services::platform(game.engine()).games;
  auto stepUntil = [&](auto done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    for (;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      for (int i = 0; i < 10; ++i) game.engine().stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  ASSERT_TRUE(stepUntil([&] { return outbox.size() == 0; })) << server.errors();

  // The server replays it; then its score board holds it, verified.
  auto http = server.client();
  json rows;
  ASSERT_TRUE(stepUntil([&] {
    const auto res = http.Get("/v1/boards/lb_normal_score?top=10");
    rows = res && res->status == 200 ? json::parse(res->body)["rows"] : json::array();
    return !rows.empty();
  })) << server.errors();
  EXPECT_EQ(rows[0]["score"], record.score);
  EXPECT_EQ(rows[0]["verified"], true);

  client.showLeaderboards();
  auto* screen = game.engine().findBehaviour<services::desktop::BoardScreen>();
  ASSERT_NE(screen, nullptr);
  screen->next();  // Normal: score
  ASSERT_TRUE(stepUntil([&] {
    return screen->source() == services::desktop::BoardScreen::Source::Online;
  })) << "the screen shows "
      << static_cast<int>(screen->source()) << ": " << screen->sourceNote().getText();
  engine::setLogToStderr(previous);
  EXPECT_EQ(screen->rows()[0].score->getText(), std::to_string(record.score));
  EXPECT_EQ(screen->rows()[0].date->getText(), "✓ verified");
  EXPECT_EQ(screen->rows()[0].player->getText().rfind("You (", 0), 0u);
}

}  // namespace
