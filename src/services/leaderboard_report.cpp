/*
 * Sends run results to the leaderboards from inside the sign-in callback, so that no score is
 * reported before the client has accepted the player.
 */
#include "services/leaderboard_report.h"

#include "engine/engine.h"
#include "services/leaderboard_ids.h"
#include "services/platform_services.h"

namespace services {

void reportRunResult(engine::Engine& engine, SaveData::Mode mode, int stageNum, int totalScore,
                     int playCount) {
  // The numbers are captured by value because the callback can run after this function has
  // returned. The engine is captured by reference and must outlive the sign-in.
  platform(engine).games->signIn([&engine, mode, stageNum, totalScore, playCount](bool success) {
    if (!success) return;
    // Looked up again: the sign-in may end frames later.
    auto& client = *platform(engine).games;
    client.reportScore(stageNum, stageLeaderboard(mode), nullptr);
    client.reportScore(totalScore, scoreLeaderboard(mode), nullptr);
    client.reportScore(playCount, playCountLeaderboard(), nullptr);
  });
}

// Leaves the mode boards and the play count alone.
void reportDailyResult(engine::Engine& engine, int totalScore) {
  platform(engine).games->signIn([&engine, totalScore](bool success) {
    if (!success) return;
    platform(engine).games->reportScore(totalScore, LeaderboardIds::kLeaderboardDaily, nullptr);
  });
}

}  // namespace services
