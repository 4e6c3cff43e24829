// The whole path as a player takes it: the greedy bot plays a run in the real game started with
// a server; the run's end goes into the outbox, and the next start of the game sends it, once,
// with the claim its history row makes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/game.h"
#include "core/history_table.h"
#include "engine/log.h"
#include "engine/store.h"
#include "fake_board_server.h"
#include "services/online/online_api.h"
#include "services/online/run_outbox.h"
#include "sim/whole_run.h"
#include "support/fake_services.h"

namespace {

TEST(GameSendsRuns, ABotsRunEndsInTheOutboxAndTheNextStartSendsItOnce) {
  const bool previous = engine::setLogToStderr(false);
  fakes::TempDir dir;
  fakes::FakeBoardServer server;
  sim::RunConfig config;
  config.seed = 11;
  config.dataDir = dir.file("run");
  config.gameSecondsLimit = 1200;
  config.server = server.url();  // down while the run is played
  // Played until its end has written the history row (and so the outbox entry).
  std::int64_t rowId = 0;
  config.onRecorded = [&rowId](const HistoryRow& row) { rowId = row.id; };
  const sim::RunRecord record = sim::playWholeRun(config);
  ASSERT_GT(rowId, 0);
  ASSERT_NE(record.outcome, sim::Outcome::Hung);

  server.start();
  app::Options options;
  options.headless = true;
  options.dataDir = config.dataDir;
  options.lang = "en";
  options.server = server.url();
  app::Game game(options);
  services::online::RunOutbox outbox(game.store().database());
  EXPECT_EQ(outbox.size(), 1) << "the run waited for the network across the restart";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (outbox.size() > 0 && std::chrono::steady_clock::now() < until) {
    game.engine().stepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int i = 0; i < 30; ++i) game.engine().stepFrames(1);
  engine::setLogToStderr(previous);

  ASSERT_EQ(outbox.size(), 0);
  ASSERT_EQ(server.runs().size(), 1u);
  EXPECT_EQ(server.submissions(), 1);
  const auto rows = HistoryTable(game.store()).newestFirst();
  ASSERT_EQ(rows.size(), 1u);
  const auto row = HistoryTable(game.store()).find(rows[0].id);
  ASSERT_TRUE(row);
  EXPECT_EQ(server.runs()[0].log, row->actionLog);
  EXPECT_EQ(row->actionLog.rfind("velmora-actions 2", 0), 0u) << row->actionLog.substr(0, 40);
  const nlohmann::json claim = server.runs()[0].claim;
  EXPECT_EQ(claim["mode"], "normal");
  EXPECT_EQ(claim["daily"], nullptr);
  EXPECT_EQ(claim["result"], row->result == 0 ? "clear" : "lost");
  EXPECT_EQ(claim["stage"], row->stage);
  EXPECT_EQ(claim["score"], row->score);
  EXPECT_EQ(claim["score"], record.score);
}

}  // namespace
