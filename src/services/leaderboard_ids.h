// The game-services ids of the nine leaderboards (build settings), and which of them a run of
// each mode reports to.
#pragma once

#include <string>

#include "core/save_data.h"
#include "velmora_settings.h"

struct LeaderboardIds {
  static inline const std::string leaderboard_normal_stage{settings::LB_NORMAL_STAGE};
  static inline const std::string leaderboard_normal_score{settings::LB_NORMAL_SCORE};
  static inline const std::string leaderboard_hard_stage{settings::LB_HARD_STAGE};
  static inline const std::string leaderboard_hard_score{settings::LB_HARD_SCORE};
  static inline const std::string leaderboard_normal_no_ruby_stage{
      settings::LB_NORMAL_NO_RUBY_STAGE};
  static inline const std::string leaderboard_normal_no_ruby_score{
      settings::LB_NORMAL_NO_RUBY_SCORE};
  static inline const std::string leaderboard_hard_no_ruby_stage{settings::LB_HARD_NO_RUBY_STAGE};
  static inline const std::string leaderboard_hard_no_ruby_score{settings::LB_HARD_NO_RUBY_SCORE};
  static inline const std::string leaderboard_play_count{settings::LB_PLAY_COUNT};
};

namespace services {

/// The leaderboard of the number of runs played.
inline const std::string& playCountLeaderboard() { return LeaderboardIds::leaderboard_play_count; }
/// The stage leaderboard of `mode`; a value outside the four modes counts as Normal.
inline const std::string& stageLeaderboard(SaveData::Mode mode) {
  switch (mode) {
    case SaveData::Mode::Hard:
      return LeaderboardIds::leaderboard_hard_stage;
    case SaveData::Mode::NormalNoPower:
      return LeaderboardIds::leaderboard_normal_no_ruby_stage;
    case SaveData::Mode::HardNoPower:
      return LeaderboardIds::leaderboard_hard_no_ruby_stage;
    default:
      return LeaderboardIds::leaderboard_normal_stage;
  }
}
/// The score leaderboard of `mode`; a value outside the four modes counts as Normal.
inline const std::string& scoreLeaderboard(SaveData::Mode mode) {
  switch (mode) {
    case SaveData::Mode::Hard:
      return LeaderboardIds::leaderboard_hard_score;
    case SaveData::Mode::NormalNoPower:
      return LeaderboardIds::leaderboard_normal_no_ruby_score;
    case SaveData::Mode::HardNoPower:
      return LeaderboardIds::leaderboard_hard_no_ruby_score;
    default:
      return LeaderboardIds::leaderboard_normal_score;
  }
}

}  // namespace services
