#include "services/leaderboard_report.h"

#include "core/tag_manager.h"
#include "engine/engine.h"
#include "services/platform_services.h"

namespace services {

void reportRunResult(engine::Engine& engine, SaveData::Mode mode, int stageNum, int totalScore,
                     int playCount) {
  platform(engine).games->signIn([&engine, mode, stageNum, totalScore, playCount](bool success) {
    if (!success) return;
    // Looked up again: the sign-in may end frames later.
    auto& client = *platform(engine).games;
    client.reportScore(stageNum, TagManager::getStageKey(mode), nullptr);
    client.reportScore(totalScore, TagManager::getScoreKey(mode), nullptr);
    client.reportScore(playCount, TagManager::getPlayCountKey(), nullptr);
  });
}

}  // namespace services
