// The boards: the nine of the game's games service and a board per day for the daily run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/save_data.h"

namespace server {

/// Whether `board` names a board: one of the game's nine leaderboard ids, a ladder band's, or
/// "daily-YYYYMMDD".
bool knownBoard(const std::string& board);
std::string dailyBoard(int yyyymmdd);

/// Where a verified run goes: its mode's stage and score boards, the play count, its day's
/// board when it is a daily run, and its band's board when `modeKey` is a ladder band's.
struct BoardEntry {
  std::string board;
  long long rankKey = 0;
  long long tieKey = 0;
  /// The play count: one more for the player, whatever the run.
  bool counts = false;
};
std::vector<BoardEntry> boardEntriesOf(SaveData::Mode mode, std::optional<int> daily, int stage,
                                       int score, const std::string& modeKey = "");

}  // namespace server
