/*
 * Decides which board names exist and on which boards a run is entered. Names are the fixed ids of
 * the game plus one made from a prefix and a date for each day. An entry carries a rank key and a
 * tie key, or is marked as a count.
 */
#include "server/boards.h"

#include "server/claim.h"
#include "services/leaderboard_ids.h"

namespace server {

namespace {

constexpr const char* kDailyPrefix = "daily-";

}  // namespace

std::string dailyBoard(int yyyymmdd) { return kDailyPrefix + std::to_string(yyyymmdd); }

bool knownBoard(const std::string& board) {
  for (const std::string* id :
       {&LeaderboardIds::kLeaderboardNormalStage, &LeaderboardIds::kLeaderboardNormalScore,
        &LeaderboardIds::kLeaderboardHardStage, &LeaderboardIds::kLeaderboardHardScore,
        &LeaderboardIds::kLeaderboardNormalNoRubyStage,
        &LeaderboardIds::kLeaderboardNormalNoRubyScore,
        &LeaderboardIds::kLeaderboardHardNoRubyStage, &LeaderboardIds::kLeaderboardHardNoRubyScore,
        &LeaderboardIds::kLeaderboardPlayCount, &LeaderboardIds::kLeaderboardLadderLow,
        &LeaderboardIds::kLeaderboardLadderMiddle, &LeaderboardIds::kLeaderboardLadderHigh})
    if (board == *id) return true;
  const std::string prefix = kDailyPrefix;
  // "daily-" has 6 characters, so only names of 14 go on; std::stoi below then sees exactly eight
  // digits and cannot overflow. "daily-20270230" still fails, in validDate.
  if (board.size() != prefix.size() + 8 || board.compare(0, prefix.size(), prefix) != 0)
    return false;
  const std::string digits = board.substr(prefix.size());
  return digits.find_first_not_of("0123456789") == std::string::npos &&
         validDate(std::stoi(digits));
}

std::vector<BoardEntry> boardEntriesOf(SaveData::Mode mode, std::optional<int> daily, int stage,
                                       int score, const std::string& modeKey) {
  // Score boards rank by score (ties: the earlier run); stage boards by stage, then score.
  std::vector<BoardEntry> entries{
      {services::stageLeaderboard(mode), stage, score, false},
      {services::scoreLeaderboard(mode), score, 0, false},
      {services::playCountLeaderboard(), 0, 0, true},
  };
  if (daily) entries.push_back({dailyBoard(*daily), score, 0, false});
  // A null pointer means the key is no ladder band. A band's run is added here on top of its
  // mode's boards, not in place of them.
  if (const std::string* band = services::ladderLeaderboardOfModeKey(modeKey))
    entries.push_back({*band, score, 0, false});
  return entries;
}

}  // namespace server
