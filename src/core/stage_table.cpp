/*
 * Answers questions about a stage from its number: which enemies, boss and summoner it has, what
 * gold it pays and what kind of stage it is. The constructor fills the tables, and the lookups
 * reach into them by fixed row numbers, so rows and lookups must be changed together. Questions
 * that depend on the mode's rules are passed on to the rules namespace.
 */
#include "core/stage_table.h"

#include "engine/log.h"
#include "engine/random.h"
#include "rules/modes.h"

using C = CardId;

StageTable::StageTable() {
  enemyTable = {
      {C::Dog1, C::Pheasant1, C::Monkey1},    {C::Chick1, C::Mushroom1, C::Squirrel1},
      {C::Pig1, C::Octopus1, C::Woodpecker1}, {C::Turtle1, C::Tapir1, C::Hornet1},
      {C::Dog2, C::Pheasant2, C::Monkey2},    {C::Chick2, C::Mushroom2, C::Squirrel2},
      {C::Pig2, C::Octopus2, C::Woodpecker2}, {C::Turtle2, C::Tapir2, C::Hornet2},
      {C::Dog3, C::Pheasant3, C::Monkey3},    {C::Chick3, C::Mushroom3, C::Squirrel3},
      {C::Pig3, C::Octopus3, C::Woodpecker3}, {C::Turtle3, C::Tapir3, C::Hornet3},
      {C::Dog4, C::Pheasant4, C::Monkey4},
  };
  bossTable = {
      {C::PheasantBoss1, C::OctopusBoss1, C::DogBoss1},
      {C::HornetBoss2, C::MonkeyBoss2, C::PigBoss2},
      {C::TapirBoss3, C::TurtleBoss3, C::WoodpeckerBoss3},
      {C::Sheep},
      {C::Origin},
  };
  enemyTableByRank = {
      {C::Dog1, C::Pheasant1, C::Monkey1, C::Chick1, C::Mushroom1, C::Squirrel1, C::Pig1,
       C::Octopus1, C::Woodpecker1},
      {C::Dog2, C::Pheasant2, C::Monkey2, C::Chick2, C::Mushroom2, C::Squirrel2, C::Pig2,
       C::Octopus2, C::Woodpecker2, C::Turtle2, C::Tapir2, C::Hornet2},
      {C::Dog4, C::Pheasant4, C::Monkey4, C::Chick3, C::Mushroom3, C::Squirrel3, C::Pig3,
       C::Octopus3, C::Woodpecker3, C::Turtle3, C::Tapir3, C::Hornet3},
  };
}

std::vector<CardId> StageTable::getEnemyList(int s) const {
  // The last stage of each run of stages and the enemy row it uses; the bosses' stages 10 and 20
  // fall back on an earlier row for the summoned enemies.
  struct Band {
    // Inclusive. The bands must stay in ascending order, because the first one that reaches the
    // stage wins: stage 12 passes {10, 0} and stops at {13, 3}.
    int lastStage;
    size_t row;
  };
  static constexpr Band kBands[] = {{3, 0},  {6, 1},  {9, 2},   {10, 0}, {13, 3},
                                    {16, 4}, {19, 5}, {20, 4},  {22, 6}, {24, 7},
                                    {25, 8}, {26, 9}, {27, 10}, {28, 11}};
  for (const Band& band : kBands) {
    if (s <= band.lastStage) return enemyTable[band.row];
  }
  // Stage 29 and everything above it use the last row, the Dog4 group.
  return enemyTable[12];
}

int StageTable::getStageClearGold(int s, Mode mode) const {
  int base;
  if (s < 10)
    base = 30;
  else if (s == 10)
    base = 100;
  else if (s < 20)
    base = 50;
  else if (s == 20)
    base = 150;
  else if (s < 30)
    base = 70;
  else
    base = 200;
  // Multiplying first matters, since 3 / 4 alone is 0 in whole numbers. Stage 5 in a hard mode
  // pays 30 * 3 / 4 = 22.
  return rules::isHardMode(mode) ? base * 3 / 4 : base;
}

CardId StageTable::getBossId(int s, engine::Random& random) const {
  // A number not listed here falls through to row 4, which holds only Origin, so the caller should
  // ask for boss stages only.
  size_t row = s == 30 ? 2 : s == 20 ? 1 : s == 10 ? 0 : s == 32 ? 3 : 4;
  return engine::pickAtRandom(bossTable[row], random);
}

CardId StageTable::getSummonerId(int s) const {
  if (s == 10) return C::Cat1;
  if (s == 20) return C::Cat2;
  return C::Cat3;
}

bool StageTable::isShopStage(int s) { return s == 31; }
bool StageTable::isBossStage(int s) { return rules::isBossStage(s); }
bool StageTable::isSummonerBossStage(int s) { return s == 10 || s == 20 || s == 30 || s == 32; }

bool StageTable::isLastStage(Mode mode, int s) { return rules::isLastStage(mode, s); }
bool StageTable::isGameClear(Mode mode, int s) { return rules::isGameClear(mode, s); }
