#include "rules/music.h"

#include <gtest/gtest.h>

namespace {

using rules::BattleMusic;

TEST(BattleMusicTest, EachStageRangeHasItsMusicAndTheBossesTheirOwn) {
  struct Case {
    int stage;
    BattleMusic music;
  };
  // The edges of every range, and stage 0 (the ruby shop's) and a stage past the last.
  const Case cases[] = {
      {0, BattleMusic::Area1},   {1, BattleMusic::Area1},   {9, BattleMusic::Area1},
      {10, BattleMusic::Boss1},  {11, BattleMusic::Area2},  {19, BattleMusic::Area2},
      {20, BattleMusic::Boss2},  {21, BattleMusic::Area3},  {29, BattleMusic::Area3},
      {30, BattleMusic::Boss3},  {31, BattleMusic::Sheep},  {32, BattleMusic::Sheep},
      {33, BattleMusic::Origin}, {40, BattleMusic::Origin},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules::battleMusic(c.stage), c.music) << "stage " << c.stage;
  }
}

}  // namespace
