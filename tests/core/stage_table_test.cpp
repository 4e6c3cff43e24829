/*
 * Checks which enemies, bosses, summoners, clear gold and shops belong to a stage, mostly at the
 * stages where the answer changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/stage_table.h"
#include "support/game_fixture.h"

namespace {

TEST(StageTableTest, TablesByStage) {
  engine::Random random(1);
  StageTable t;
  struct Case {
    int stage, row, normalGold, hardGold;
  };
  // Hard gold is three quarters of the normal amount, rounded down: 30 gives 22.5 and so 22, 50
  // gives 37. Stages 10, 20 and 30 pay more than their neighbours, and stage 40 still gets the row
  // and gold of stage 30.
  const Case cases[] = {{1, 0, 30, 22},     {3, 0, 30, 22},    {4, 1, 30, 22},   {9, 2, 30, 22},
                        {10, 0, 100, 75},   {11, 3, 50, 37},   {16, 4, 50, 37},  {19, 5, 50, 37},
                        {20, 4, 150, 112},  {22, 6, 70, 52},   {24, 7, 70, 52},  {25, 8, 70, 52},
                        {26, 9, 70, 52},    {27, 10, 70, 52},  {28, 11, 70, 52}, {29, 12, 70, 52},
                        {30, 12, 200, 150}, {40, 12, 200, 150}};
  for (const auto& c : cases) {
    EXPECT_EQ(t.getEnemies(c.stage), t.enemyTable[static_cast<size_t>(c.row)]) << c.stage;
    EXPECT_EQ(t.getStageClearGold(c.stage, Mode::Normal), c.normalGold) << c.stage;
    EXPECT_EQ(t.getStageClearGold(c.stage, Mode::HardNoPower), c.hardGold) << c.stage;
  }
  EXPECT_EQ(t.getSummonerId(10), CardId::Cat1);
  EXPECT_EQ(t.getSummonerId(20), CardId::Cat2);
  EXPECT_EQ(t.getSummonerId(30), CardId::Cat3);
  EXPECT_EQ(t.getSummonerId(32), CardId::Cat3);
  EXPECT_EQ(t.getBossId(32, random), CardId::Sheep);
  EXPECT_EQ(t.getBossId(7, random), CardId::Origin);
  // The boss of stage 20 is drawn at random, so the test repeats the draw and checks that it is
  // one of the three, not which one.
  for (int i = 0; i < 20; ++i) {
    CardId boss = t.getBossId(20, random);
    EXPECT_TRUE(boss == CardId::HornetBoss2 || boss == CardId::MonkeyBoss2 ||
                boss == CardId::PigBoss2);
  }
  EXPECT_TRUE(StageTable::isSummonerBossStage(32));
  EXPECT_FALSE(StageTable::isSummonerBossStage(33));
  EXPECT_TRUE(StageTable::isShopStage(31));
}

}  // namespace
