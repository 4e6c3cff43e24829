// Which music a battle plays, by stage: each area has its tune (areas 1 and 2 have two, drawn by
// the music object), every tenth stage its boss, then the two story bosses.
#pragma once

namespace rules {

enum class BattleMusic { Area1, Boss1, Area2, Boss2, Area3, Boss3, Sheep, Origin };

/// Stages up to 9 are area 1, 10 its boss; 11-19 area 2, 20 its boss; 21-29 area 3, 30 its
/// boss; 31-32 the sheep; every later stage the origin.
BattleMusic battleMusic(int stage);

}  // namespace rules
