// The stage table: the enemies, bosses and summoners of each stage, the gold a clear pays, and
// which stages are shops, bosses and the last of a mode. (The scene changes are the scenes
// layer's: scenes/scene_flow.h.)
#pragma once

#include <string>
#include <vector>

#include "core/ids.h"
#include "core/save_data.h"
#include "engine/random.h"

class StageTable {
 public:
  StageTable();

  /// The enemy kinds of an ordinary stage (the caller draws from them at random).
  std::vector<CardId> getEnemies(int stageNum) const;
  /// Gold paid for winning the stage (three quarters, rounded down, in the hard modes).
  int getStageClearGold(int stageNum, Mode mode) const;
  /// A random boss of the stage's boss row.
  CardId getBossId(int stageNum, engine::Random& random) const;
  /// Cat1 at stage 10, Cat2 at stage 20, Cat3 elsewhere.
  CardId getSummonerId(int stageNum) const;

  static bool isShopStage(int stageNum);
  static bool isBossStage(int stageNum);
  static bool isSummonerBossStage(int stageNum);
  static bool isLastStage(Mode mode, int stageNum);
  static bool isGameClear(Mode mode, int stageNum);

  std::vector<std::vector<CardId>> enemyTable;
  std::vector<std::vector<CardId>> bossTable;
  std::vector<std::vector<CardId>> enemyTableByRank;
};
