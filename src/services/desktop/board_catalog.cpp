#include "services/desktop/board_catalog.h"

#include "services/leaderboard_ids.h"

namespace services::desktop {

const std::array<BoardInfo, 9>& boardCatalog() {
  static const std::array<BoardInfo, 9> boards{{
      {&LeaderboardIds::leaderboard_normal_stage, {"ノーマル 到達ステージ", "Normal: stage reached"}},
      {&LeaderboardIds::leaderboard_normal_score, {"ノーマル スコア", "Normal: score"}},
      {&LeaderboardIds::leaderboard_hard_stage, {"ハード 到達ステージ", "Hard: stage reached"}},
      {&LeaderboardIds::leaderboard_hard_score, {"ハード スコア", "Hard: score"}},
      {&LeaderboardIds::leaderboard_normal_no_ruby_stage,
       {"ノーマル 力の解放なし 到達ステージ", "Normal, no release: stage reached"}},
      {&LeaderboardIds::leaderboard_normal_no_ruby_score,
       {"ノーマル 力の解放なし スコア", "Normal, no release: score"}},
      {&LeaderboardIds::leaderboard_hard_no_ruby_stage,
       {"ハード 力の解放なし 到達ステージ", "Hard, no release: stage reached"}},
      {&LeaderboardIds::leaderboard_hard_no_ruby_score,
       {"ハード 力の解放なし スコア", "Hard, no release: score"}},
      {&LeaderboardIds::leaderboard_play_count, {"プレイ回数", "Runs played"}},
  }};
  return boards;
}

}  // namespace services::desktop
