#include "core/stage_table.h"

#include "core/list_extension.h"
#include "engine/log.h"
#include "rules/modes.h"

using C = CardId;

StageTable::StageTable() {
  enemyTable = {
      {C::DOG1, C::PHEASANT1, C::MONKEY1},        {C::CHICK1, C::MUSHROOM1, C::SQUIRREL1},
      {C::PIG1, C::OCTOPUS1, C::WOODPECKER1}, {C::TURTLE1, C::TAPIR1, C::HORNET1},
      {C::DOG2, C::PHEASANT2, C::MONKEY2},        {C::CHICK2, C::MUSHROOM2, C::SQUIRREL2},
      {C::PIG2, C::OCTOPUS2, C::WOODPECKER2}, {C::TURTLE2, C::TAPIR2, C::HORNET2},
      {C::DOG3, C::PHEASANT3, C::MONKEY3},        {C::CHICK3, C::MUSHROOM3, C::SQUIRREL3},
      {C::PIG3, C::OCTOPUS3, C::WOODPECKER3}, {C::TURTLE3, C::TAPIR3, C::HORNET3},
      {C::DOG4, C::PHEASANT4, C::MONKEY4},
  };
  bossTable = {
      {C::PHEASANT_BOSS1, C::OCTOPUS_BOSS1, C::DOG_BOSS1},
      {C::HORNET_BOSS2, C::MONKEY_BOSS2, C::PIG_BOSS2},
      {C::TAPIR_BOSS3, C::TURTLE_BOSS3, C::WOODPECKER_BOSS3},
      {C::SHEEP},
      {C::ORIGIN},
  };
  enemyTableByRank = {
      {C::DOG1, C::PHEASANT1, C::MONKEY1, C::CHICK1, C::MUSHROOM1, C::SQUIRREL1, C::PIG1, C::OCTOPUS1,
       C::WOODPECKER1},
      {C::DOG2, C::PHEASANT2, C::MONKEY2, C::CHICK2, C::MUSHROOM2, C::SQUIRREL2, C::PIG2, C::OCTOPUS2,
       C::WOODPECKER2, C::TURTLE2, C::TAPIR2, C::HORNET2},
      {C::DOG4, C::PHEASANT4, C::MONKEY4, C::CHICK3, C::MUSHROOM3, C::SQUIRREL3, C::PIG3, C::OCTOPUS3,
       C::WOODPECKER3, C::TURTLE3, C::TAPIR3, C::HORNET3},
  };
}

std::vector<CardId> StageTable::getEnemyList(int s) const {
  size_t row;
  if (s <= 3)
    row = 0;
  else if (s <= 6)
    row = 1;
  else if (s <= 9)
    row = 2;
  else if (s == 10)
    row = 0;
  else if (s <= 13)
    row = 3;
  else if (s <= 16)
    row = 4;
  else if (s <= 19)
    row = 5;
  else if (s == 20)
    row = 4;
  else if (s <= 22)
    row = 6;
  else if (s <= 24)
    row = 7;
  else if (s == 25)
    row = 8;
  else if (s == 26)
    row = 9;
  else if (s == 27)
    row = 10;
  else if (s == 28)
    row = 11;
  else
    row = 12;
  return enemyTable[row];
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
  return rules::isHardMode(mode) ? base * 3 / 4 : base;
}

CardId StageTable::getBossId(int s) const {
  size_t row = s == 30 ? 2 : s == 20 ? 1 : s == 10 ? 0 : s == 32 ? 3 : 4;
  return ListExtension::GetAtRandom(bossTable[row]);
}

CardId StageTable::getSummonerId(int s) const {
  if (s == 10) return C::CAT1;
  if (s == 20) return C::CAT2;
  return C::CAT3;
}

bool StageTable::isShopStage(int s) { return s == 31; }
bool StageTable::isBossStage(int s) { return s == 10 || s == 20 || s == 30 || s == 32 || s == 33; }
bool StageTable::isSummonerBossStage(int s) { return s == 10 || s == 20 || s == 30 || s == 32; }

bool StageTable::isLastStage(Mode mode, int s) { return s == (rules::isHardMode(mode) ? 33 : 32); }
bool StageTable::isGameClear(Mode mode, int s) { return s == (rules::isHardMode(mode) ? 34 : 33); }
