/*
 * Holds the fixed table behind the board screen's pages. Each entry ties a leaderboard id to what
 * it ranks by and to its Japanese and English titles. The screen uses an entry's position as its
 * page number, so moving an entry moves its page.
 */
#include "services/desktop/board_catalog.h"

#include "services/leaderboard_ids.h"

namespace services::desktop {

// The table is built on the first call and lives until the program ends, so callers may keep
// references into it. Entries point at the id strings instead of copying them. The array size is
// part of the type: an extra entry fails to compile, but a missing one would leave a null id that
// the screen dereferences.
const std::array<BoardInfo, 13>& boardCatalog() {
  static const std::array<BoardInfo, 13> kBoards{{
      {&LeaderboardIds::kLeaderboardNormalStage,
       BoardInfo::Kind::Stage,
       {"ノーマル 到達ステージ", "Normal: stage reached"}},
      {&LeaderboardIds::kLeaderboardNormalScore,
       BoardInfo::Kind::Score,
       {"ノーマル スコア", "Normal: score"}},
      {&LeaderboardIds::kLeaderboardHardStage,
       BoardInfo::Kind::Stage,
       {"ハード 到達ステージ", "Hard: stage reached"}},
      {&LeaderboardIds::kLeaderboardHardScore,
       BoardInfo::Kind::Score,
       {"ハード スコア", "Hard: score"}},
      {&LeaderboardIds::kLeaderboardNormalNoRubyStage,
       BoardInfo::Kind::Stage,
       {"ノーマル 力の解放なし 到達ステージ", "Normal, no release: stage reached"}},
      {&LeaderboardIds::kLeaderboardNormalNoRubyScore,
       BoardInfo::Kind::Score,
       {"ノーマル 力の解放なし スコア", "Normal, no release: score"}},
      {&LeaderboardIds::kLeaderboardHardNoRubyStage,
       BoardInfo::Kind::Stage,
       {"ハード 力の解放なし 到達ステージ", "Hard, no release: stage reached"}},
      {&LeaderboardIds::kLeaderboardHardNoRubyScore,
       BoardInfo::Kind::Score,
       {"ハード 力の解放なし スコア", "Hard, no release: score"}},
      {&LeaderboardIds::kLeaderboardPlayCount,
       BoardInfo::Kind::Count,
       {"プレイ回数", "Runs played"}},
      {&LeaderboardIds::kLeaderboardDaily,
       BoardInfo::Kind::Daily,
       {"今日の冒険 スコア", "Daily run: score"}},
      {&LeaderboardIds::kLeaderboardLadderLow,
       BoardInfo::Kind::Score,
       {"ハード挑戦レベル1〜4 スコア", "Hard ladder 1–4: score"}},
      {&LeaderboardIds::kLeaderboardLadderMiddle,
       BoardInfo::Kind::Score,
       {"ハード挑戦レベル5〜8 スコア", "Hard ladder 5–8: score"}},
      {&LeaderboardIds::kLeaderboardLadderHigh,
       BoardInfo::Kind::Score,
       {"ハード挑戦レベル9以上 スコア", "Hard ladder 9 and up: score"}},
  }};
  return kBoards;
}

}  // namespace services::desktop
