// The stage table (enemies, bosses, summoners, clear gold, fixed stages) and every scene change
// of the game (new run, resume, next stage, leaving a shop, back to the title, the ending).
#pragma once

#include <string>
#include <vector>

#include "core/ids.h"
#include "core/save_data.h"

namespace engine {
class Engine;
}

class StageTable {
 public:
  StageTable();

  /// The enemy kinds of an ordinary stage (the caller draws from them at random).
  std::vector<CardId> getEnemyList(int stageNum) const;
  /// Gold paid for winning the stage (three quarters, rounded down, in the hard modes).
  int getStageClearGold(int stageNum) const;
  /// A random boss of the stage's boss row.
  CardId getBossId(int stageNum) const;
  /// CAT1 at stage 10, CAT2 at stage 20, CAT3 elsewhere.
  CardId getSummonerId(int stageNum) const;

  static bool isShopStage(int stageNum);
  static bool isBossStage(int stageNum);
  static bool isSummonorBossStage(int stageNum);
  static bool isLastStage(Mode mode, int stageNum);
  static bool isGameClear(Mode mode, int stageNum);

  // Scene flow; every change goes through transScene on `engine`.
  /// Leaves the shop for the next stage's battle.
  void promoteNextSceneOnShop(engine::Engine& engine) const;
  /// After a won battle: the next stage, a battle or a shop by the shop rule.
  static void promoteNextScene(engine::Engine& engine);
  static void startNewGame(engine::Engine& engine, Mode mode);
  static void startSuspendGame(engine::Engine& engine);
  static void backToTitle(engine::Engine& engine, bool isSuspend);
  static void toEndScene(engine::Engine& engine);
  /// Fades out (and the music when asked), resets the run when asked, then loads `scene`.
  static void transScene(engine::Engine& engine, const std::string& scene, bool isBGMFadeOut,
                         bool isReset, Mode mode);

  std::vector<std::vector<CardId>> enemyTable;
  std::vector<std::vector<CardId>> bossTable;
  std::vector<std::vector<CardId>> enemyTableByRank;
};

/// Controller of the end scene.
class EndSceneManager {
 public:
  explicit EndSceneManager(engine::Engine& engine) : engine_(engine) {}
  void clickRestartButton() { StageTable::backToTitle(engine_, false); }

 private:
  engine::Engine& engine_;
};
