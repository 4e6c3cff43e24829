// The game-services ids of the nine leaderboards (build settings).
#pragma once

#include <string>

#include "velmora_settings.h"

// Turns the leaderboard ids of the build settings into strings that can be passed directly to
// calls taking a const std::string&. The static inline members are defined here in the header and
// shared by all sources that include it. LeaderboardIds reads the same settings, so a changed
// setting reaches both.
struct GPGSIds {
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
