/*
 * Maps a stage number to its battle music. The tests run in ascending order, so each needs only
 * its upper bound: 15 passes the first two and lands in Area2.
 */
#include "rules/music.h"

namespace rules {

BattleMusic battleMusic(int stage) {
  if (stage <= 9) return BattleMusic::Area1;
  if (stage == 10) return BattleMusic::Boss1;
  if (stage <= 19) return BattleMusic::Area2;
  if (stage == 20) return BattleMusic::Boss2;
  if (stage <= 29) return BattleMusic::Area3;
  if (stage == 30) return BattleMusic::Boss3;
  if (stage <= 32) return BattleMusic::Sheep;
  return BattleMusic::Origin;
}

}  // namespace rules
