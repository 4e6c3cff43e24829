// The game-services ids of the nine leaderboards (build settings), and which of them a run of
// each mode reports to.
#pragma once

#include <string>

#include "core/save_data.h"
#include "velmora_settings.h"

struct LeaderboardIds {
  static inline const std::string kLeaderboardNormalStage{settings::LB_NORMAL_STAGE};
  static inline const std::string kLeaderboardNormalScore{settings::LB_NORMAL_SCORE};
  static inline const std::string kLeaderboardHardStage{settings::LB_HARD_STAGE};
  static inline const std::string kLeaderboardHardScore{settings::LB_HARD_SCORE};
  static inline const std::string kLeaderboardNormalNoRubyStage{settings::LB_NORMAL_NO_RUBY_STAGE};
  static inline const std::string kLeaderboardNormalNoRubyScore{settings::LB_NORMAL_NO_RUBY_SCORE};
  static inline const std::string kLeaderboardHardNoRubyStage{settings::LB_HARD_NO_RUBY_STAGE};
  static inline const std::string kLeaderboardHardNoRubyScore{settings::LB_HARD_NO_RUBY_SCORE};
  static inline const std::string kLeaderboardPlayCount{settings::LB_PLAY_COUNT};
  /// The daily run's scores; kept by the desktop client only (no store board).
  static inline const std::string kLeaderboardDaily{"velmora_daily_score"};
};

namespace services {

/// The leaderboard of the number of runs played.
inline const std::string& playCountLeaderboard() { return LeaderboardIds::kLeaderboardPlayCount; }
/// The stage leaderboard of `mode`; a value outside the four modes counts as Normal.
inline const std::string& stageLeaderboard(SaveData::Mode mode) {
  switch (mode) {
    case SaveData::Mode::Hard:
      return LeaderboardIds::kLeaderboardHardStage;
    case SaveData::Mode::NormalNoPower:
      return LeaderboardIds::kLeaderboardNormalNoRubyStage;
    case SaveData::Mode::HardNoPower:
      return LeaderboardIds::kLeaderboardHardNoRubyStage;
    default:
      return LeaderboardIds::kLeaderboardNormalStage;
  }
}
/// The score leaderboard of `mode`; a value outside the four modes counts as Normal.
inline const std::string& scoreLeaderboard(SaveData::Mode mode) {
  switch (mode) {
    case SaveData::Mode::Hard:
      return LeaderboardIds::kLeaderboardHardScore;
    case SaveData::Mode::NormalNoPower:
      return LeaderboardIds::kLeaderboardNormalNoRubyScore;
    case SaveData::Mode::HardNoPower:
      return LeaderboardIds::kLeaderboardHardNoRubyScore;
    default:
      return LeaderboardIds::kLeaderboardNormalScore;
  }
}

}  // namespace services
