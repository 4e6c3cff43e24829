// The desktop leaderboard table after years of play: the board screen reads the best rows of
// one board and the player's best for each page it shows.
#include <benchmark/benchmark.h>

#include "engine/database.h"
#include "services/desktop/leaderboard_table.h"
#include "services/leaderboard_ids.h"

namespace {

using services::desktop::LeaderboardTable;

void fill(engine::Database& db, LeaderboardTable& table, int reportsPerBoard) {
  db.exec("BEGIN");
  const std::string* boards[] = {&LeaderboardIds::kLeaderboardNormalStage,
                                 &LeaderboardIds::kLeaderboardNormalScore,
                                 &LeaderboardIds::kLeaderboardPlayCount};
  for (int i = 0; i < reportsPerBoard; ++i) {
    for (const auto* board : boards) table.add(*board, "local", (i * 7919) % 5000, i);
  }
  db.exec("COMMIT");
}

void BM_BoardPage(benchmark::State& state) {
  engine::Database db(":memory:");
  LeaderboardTable table(db);
  fill(db, table, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto top = table.top(LeaderboardIds::kLeaderboardNormalScore, 10);
    auto best = table.best(LeaderboardIds::kLeaderboardNormalScore, "local");
    benchmark::DoNotOptimize(top);
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_BoardPage)->Arg(100)->Arg(10000);

void BM_Report(benchmark::State& state) {
  engine::Database db(":memory:");
  LeaderboardTable table(db);
  std::int64_t i = 0;
  for (auto _ : state) {
    ++i;
    table.add(LeaderboardIds::kLeaderboardNormalScore, "local", i % 5000, i);
  }
}
BENCHMARK(BM_Report);

}  // namespace
