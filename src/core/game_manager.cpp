#include "core/game_manager.h"

#include "core/stage_table.h"
#include "engine/engine.h"
#include "presentation/mb_localize.h"

void GameManager::start() {
  auto& t = time();
  t.targetFrameRate = 60;
  t.multiTouchEnabled = false;
  t.timeScale = 1;
  SaveData().init();
}

std::string GameManager::resultText(Mode mode, SaveData& saveData) {
  int stage = 0, score = 0;
  saveData.getResult(mode, stage, score);
  if (mbLocalize::getLanguageIndex() == 0) {
    return "到達ステージ:" + std::to_string(stage) + "\nスコア:" + std::to_string(score);
  }
  return "Stage:" + std::to_string(stage) + "\nScore:" + std::to_string(score);
}

void GameManager::clickNormalStartButton() { StageTable::startNewGame(engine(), Mode::Normal); }
void GameManager::clickHardStartButton() { StageTable::startNewGame(engine(), Mode::Hard); }
void GameManager::clickNormalNorubyStartButton() {
  StageTable::startNewGame(engine(), Mode::NormalNoPower);
}
void GameManager::clickHardNoRubyStartButton() {
  StageTable::startNewGame(engine(), Mode::HardNoPower);
}
void GameManager::clickSuspendButton() { StageTable::startSuspendGame(engine()); }
