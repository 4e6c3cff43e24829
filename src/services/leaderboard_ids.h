// The game-services ids of the nine leaderboards (build settings), and which of them a run of
// each mode reports to.
#pragma once

#include <string>

#include "core/save_data.h"
#include "velmora_settings.h"

struct LeaderboardIds {
  static inline const std::string kLeaderboardNormalStage{settings::kLeaderboardNormalStage};
  static inline const std::string kLeaderboardNormalScore{settings::kLeaderboardNormalScore};
  static inline const std::string kLeaderboardHardStage{settings::kLeaderboardHardStage};
  static inline const std::string kLeaderboardHardScore{settings::kLeaderboardHardScore};
  static inline const std::string kLeaderboardNormalNoRubyStage{
      settings::kLeaderboardNormalNoRubyStage};
  static inline const std::string kLeaderboardNormalNoRubyScore{
      settings::kLeaderboardNormalNoRubyScore};
  static inline const std::string kLeaderboardHardNoRubyStage{
      settings::kLeaderboardHardNoRubyStage};
  static inline const std::string kLeaderboardHardNoRubyScore{
      settings::kLeaderboardHardNoRubyScore};
  static inline const std::string kLeaderboardPlayCount{settings::kLeaderboardPlayCount};
  /// The daily run's scores; kept by the desktop client only (no store board).
  static inline const std::string kLeaderboardDaily{"velmora_daily_score"};
  /// The veterans' ladder's scores, a board per band of levels; kept by the desktop client and
  /// the online boards (no store board).
  static inline const std::string kLeaderboardLadderLow{"velmora_ladder_1_4_score"};
  static inline const std::string kLeaderboardLadderMiddle{"velmora_ladder_5_8_score"};
  static inline const std::string kLeaderboardLadderHigh{"velmora_ladder_9_up_score"};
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

/// The ladder's levels share a board four at a time: 1–4, 5–8, 9 and up.
inline constexpr int kLadderBandLevels = 4;
/// The score board of ladder level `level` (1 and up); nullptr for a run off the ladder.
inline const std::string* ladderLeaderboard(int level) {
  if (level <= 0) return nullptr;
  if (level <= kLadderBandLevels) return &LeaderboardIds::kLeaderboardLadderLow;
  if (level <= 2 * kLadderBandLevels) return &LeaderboardIds::kLeaderboardLadderMiddle;
  return &LeaderboardIds::kLeaderboardLadderHigh;
}

/// The online boards' mode key of a Hard run on the ladder ("hard_ladder_1_4", a key per
/// band, so the server puts the run on its band's board); empty off the ladder.
inline std::string ladderModeKey(int level) {
  const std::string* board = ladderLeaderboard(level);
  if (!board) return "";
  if (board == &LeaderboardIds::kLeaderboardLadderLow) return "hard_ladder_1_4";
  if (board == &LeaderboardIds::kLeaderboardLadderMiddle) return "hard_ladder_5_8";
  return "hard_ladder_9_up";
}
/// The band board of a ladder mode key; nullptr for any other key.
inline const std::string* ladderLeaderboardOfModeKey(const std::string& key) {
  for (int level : {1, kLadderBandLevels + 1, 2 * kLadderBandLevels + 1})
    if (key == ladderModeKey(level)) return ladderLeaderboard(level);
  return nullptr;
}

}  // namespace services
