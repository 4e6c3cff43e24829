/*
 * Holds one fixed table that pairs each leaderboard's id with its Japanese and English names. The
 * board screen uses a position in this table as its page number, so the order of the rows is the
 * order of paging.
 */
#include "services/desktop/board_catalog.h"

#include "services/leaderboard_ids.h"

namespace services::desktop {

const std::array<BoardInfo, 10>& boardCatalog() {
  // Built on the first call and shared by later ones. Each row stores the address of an id string,
  // not a copy, so an id is read when a board is queried.
  static const std::array<BoardInfo, 10> kBoards{{
      {&LeaderboardIds::kLeaderboardNormalStage,
       {"ノーマル 到達ステージ", "Normal: stage reached"}},
      {&LeaderboardIds::kLeaderboardNormalScore, {"ノーマル スコア", "Normal: score"}},
      {&LeaderboardIds::kLeaderboardHardStage, {"ハード 到達ステージ", "Hard: stage reached"}},
      {&LeaderboardIds::kLeaderboardHardScore, {"ハード スコア", "Hard: score"}},
      {&LeaderboardIds::kLeaderboardNormalNoRubyStage,
       {"ノーマル 力の解放なし 到達ステージ", "Normal, no release: stage reached"}},
      {&LeaderboardIds::kLeaderboardNormalNoRubyScore,
       {"ノーマル 力の解放なし スコア", "Normal, no release: score"}},
      {&LeaderboardIds::kLeaderboardHardNoRubyStage,
       {"ハード 力の解放なし 到達ステージ", "Hard, no release: stage reached"}},
      {&LeaderboardIds::kLeaderboardHardNoRubyScore,
       {"ハード 力の解放なし スコア", "Hard, no release: score"}},
      {&LeaderboardIds::kLeaderboardPlayCount, {"プレイ回数", "Runs played"}},
      {&LeaderboardIds::kLeaderboardDaily, {"今日の冒険 スコア", "Daily run: score"}},
  }};
  return kBoards;
}

}  // namespace services::desktop
