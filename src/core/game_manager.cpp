/*
 * Runs the title scene. On start it sets the frame options, prepares the profile, opens the modes
 * earned so far and fills in the result texts; afterwards the click handlers start or resume a run
 * through StageTable. Those handlers share one latch, beginLeaving, so that a single tap wins.
 */
#include "core/game_manager.h"

#include "core/stage_table.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "presentation/mb_localize.h"

void GameManager::start() {
  auto& t = time();
  t.targetFrameRate = 60;
  t.multiTouchEnabled = false;
  t.timeScale = 1;
  SaveData save;
  save.init();

  int stage = 0, score = 0;
  save.getResult(Mode::Normal, stage, score);
  // A stage beyond kClearedStage in Normal opens both Hard and NormalNoPower; HardNoPower depends
  // on the NormalNoPower result read next.
  if (stage > kClearedStage) {
    if (hardPanel) hardPanel->setActive(true);
    if (normalNoPowerPanel) normalNoPowerPanel->setActive(true);
  }
  save.getResult(Mode::NormalNoPower, stage, score);
  if (stage > kClearedStage && hardNoPowerPanel) hardNoPowerPanel->setActive(true);

  setResultText(Mode::Normal, normalText.get(), save);
  setResultText(Mode::Hard, hardText.get(), save);
  setResultText(Mode::NormalNoPower, normalNoPowerText.get(), save);
  setResultText(Mode::HardNoPower, hardNoPowerText.get(), save);

  if (save.getSuspensionData().haveSuspension && suspendButtonObj)
    suspendButtonObj->setActive(true);
}

std::string GameManager::resultText(Mode mode, SaveData& saveData) {
  int stage = 0, score = 0;
  saveData.getResult(mode, stage, score);
  if (mbLocalize::getLanguageIndex() == 0) {
    return "到達ステージ:" + std::to_string(stage) + "\nスコア:" + std::to_string(score);
  }
  return "Stage:" + std::to_string(stage) + "\nScore:" + std::to_string(score);
}

// A missing object or one without a Text is passed over, so a scene may leave out any of the four
// labels.
void GameManager::setResultText(Mode mode, engine::GameObject* object, SaveData& saveData) {
  if (!object) return;
  if (auto* text = object->getBehaviour<engine::ui::Text>())
    text->setText(resultText(mode, saveData));
}

// True for the first caller and false from then on, since nothing here resets the flag. It keeps a
// second tap from starting another run.
bool GameManager::beginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void GameManager::clickNormalStartButton() {
  if (beginLeaving()) StageTable::startNewGame(engine(), Mode::Normal);
}
void GameManager::clickHardStartButton() {
  if (beginLeaving()) StageTable::startNewGame(engine(), Mode::Hard);
}
void GameManager::clickNormalNorubyStartButton() {
  if (beginLeaving()) StageTable::startNewGame(engine(), Mode::NormalNoPower);
}
void GameManager::clickHardNoRubyStartButton() {
  if (beginLeaving()) StageTable::startNewGame(engine(), Mode::HardNoPower);
}
// The saved run is looked up before the latch is taken, so a tap with nothing to resume leaves the
// start buttons usable.
void GameManager::clickSuspendButton() {
  // Resuming clears the stored run at once; a second tap would resume a run that is gone.
  if (!SaveData().getSuspensionData().haveSuspension || !beginLeaving()) return;
  StageTable::startSuspendGame(engine());
}

void GameManager::switchActivePanel() {
  // Read once before anything is switched, because the calls below change it. Without a main panel
  // it is false, so the mode panel is hidden.
  const bool mainShown = mainPanel && mainPanel->activeSelf();
  if (mainPanel) mainPanel->setActive(!mainShown);
  if (ilust) ilust->setActive(!mainShown);
  if (modeSelectPanel) modeSelectPanel->setActive(mainShown);
}
