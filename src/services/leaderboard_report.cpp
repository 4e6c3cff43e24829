/*
 * Passes a finished run on to the games client. Scores go out only from the callback of a
 * successful sign-in, while the history row is handed over without a sign-in here. The callbacks
 * hold the engine by reference, so it must still exist when a sign-in ends.
 */
#include "services/leaderboard_report.h"

#include "core/history_table.h"
#include "core/run_history.h"
#include "engine/engine.h"
#include "engine/store.h"
#include "services/leaderboard_ids.h"
#include "services/platform_services.h"

namespace services {

void reportRunResult(engine::Engine& engine, SaveData::Mode mode, int stageNum, int totalScore,
                     int playCount, int ladderLevel) {
  platform(engine).games->signIn(
      [&engine, mode, stageNum, totalScore, playCount, ladderLevel](bool success) {
        if (!success) return;
        // Looked up again: the sign-in may end frames later.
        auto& client = *platform(engine).games;
        client.reportScore(stageNum, stageLeaderboard(mode), nullptr);
        client.reportScore(totalScore, scoreLeaderboard(mode), nullptr);
        client.reportScore(playCount, playCountLeaderboard(), nullptr);
        // Level 0, the default, has no band and adds no fourth report; level 6 is above 4 but not
        // above 8, so its score also goes to the 5–8 board.
        if (const std::string* band = ladderLeaderboard(ladderLevel))
          client.reportScore(totalScore, *band, nullptr);
      });
}

void reportDailyResult(engine::Engine& engine, int totalScore) {
  platform(engine).games->signIn([&engine, totalScore](bool success) {
    if (!success) return;
    platform(engine).games->reportScore(totalScore, LeaderboardIds::kLeaderboardDaily, nullptr);
  });
}

void submitRun(engine::Engine& engine, engine::KeyValueStore& store, const HistoryRow& row) {
  // The daily run's day is the day of its attempt, which a run past midnight keeps.
  const int dailyDate = row.daily ? store.getInt(run_history::kDailyDateKey, row.date) : 0;
  // A run that is not the daily one goes out with day 0.
  platform(engine).games->submitRun(row, dailyDate);
}

}  // namespace services
