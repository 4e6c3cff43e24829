/*
 * Drives the title scene from the saved profile: on start it opens the modes earned so far, writes
 * the best results and offers a suspended run. The start and resume buttons pass through one
 * latch, beginLeaving, before they hand over to the scene flow, so a visit ends in a single scene
 * change. The ladder buttons store a new level and then redraw the row from the store, which keeps
 * the text in step with what was saved.
 */
#include "screens/title_menu.h"

#include "core/game_context.h"
#include "core/ladder_progress.h"
#include "core/stage_table.h"
#include "engine/engine.h"
#include "engine/required_refs.h"
#include "engine/ui/text.h"

// Does nothing further when a listed reference is unset, so the code below uses them unchecked.
// The ladder's two references are not listed because showLadderLevel tests them itself.
void TitleMenu::start() {
  const bool wired =
      engine::requireRefs("TitleMenu", {{"mainPanel", engine::isSet(mainPanel)},
                                        {"illustration", engine::isSet(illustration)},
                                        {"suspendButton", engine::isSet(suspendButton)},
                                        {"modeSelectPanel", engine::isSet(modeSelectPanel)},
                                        {"hardPanel", engine::isSet(hardPanel)},
                                        {"normalNoPowerPanel", engine::isSet(normalNoPowerPanel)},
                                        {"hardNoPowerPanel", engine::isSet(hardNoPowerPanel)},
                                        {"normalText", engine::isSet(normalText)},
                                        {"hardText", engine::isSet(hardText)},
                                        {"normalNoPowerText", engine::isSet(normalNoPowerText)},
                                        {"hardNoPowerText", engine::isSet(hardNoPowerText)}});
  if (!wired) return;
  auto& t = time();
  t.targetFrameRate = 60;
  t.multiTouchEnabled = false;
  t.timeScale = 1;
  SaveData profile = context_.profile();
  profile.init();

  int stage = 0, score = 0;
  profile.getResult(Mode::Normal, stage, score);
  // Stage 33 passes and 32 does not. A cleared Normal run opens Hard and NormalNoPower, and a
  // cleared NormalNoPower run opens HardNoPower; the results of the two hard modes open nothing.
  if (stage > kClearedStage) {
    hardPanel->setActive(true);
    normalNoPowerPanel->setActive(true);
  }
  profile.getResult(Mode::NormalNoPower, stage, score);
  if (stage > kClearedStage) hardNoPowerPanel->setActive(true);

  setResultText(Mode::Normal, *normalText.get(), profile);
  setResultText(Mode::Hard, *hardText.get(), profile);
  setResultText(Mode::NormalNoPower, *normalNoPowerText.get(), profile);
  setResultText(Mode::HardNoPower, *hardNoPowerText.get(), profile);

  // Like the mode panels above, the button is only ever switched on here, so the scene has to
  // start it hidden.
  if (profile.getSuspensionData().haveSuspension) suspendButton->setActive(true);
  showLadderLevel();
}

// With 5 levels open, level 0 (or below) gives "Hard ladder: off (0/5)" and never looks the level
// up in the ladder. Level 2 with a scorePercent of 20 gives "Hard ladder level 2/5  score +20%",
// then a line with that level's own text.
std::string TitleMenu::ladderLevelText(int level, const Ladder& ladder, int open,
                                       Language language) {
  const bool ja = language == Language::Japanese;
  const std::string top = std::to_string(open);
  if (level <= 0) {
    return ja ? "ハードの挑戦レベル なし (0/" + top + ")\n+でさらに難しいハードに挑戦"
              : "Hard ladder: off (0/" + top + ")\nTap + for a harder Hard";
  }
  const std::string percent = std::to_string(ladder.handicapsAt(level).scorePercent);
  const std::string head =
      ja ? "ハードの挑戦レベル " + std::to_string(level) + "/" + top + "  スコア +" + percent + "%"
         : "Hard ladder level " + std::to_string(level) + "/" + top + "  score +" + percent + "%";
  return head + "\n" + (ja ? "追加: " : "Adds: ") + pick(language, ladder.level(level).text);
}

// Hides the row while no level is open, and returns quietly if the scene has no such row.
void TitleMenu::showLadderLevel() {
  if (!ladderPanel || !ladderText) return;
  const int open = ladder_progress::openLevel(context_.store, context_.ladder());
  ladderPanel->setActive(open > 0);
  if (auto* text = ladderText->getBehaviour<engine::ui::Text>()) {
    const int level = ladder_progress::chosenLevel(context_.store, context_.ladder());
    text->setText(ladderLevelText(level, context_.ladder(), open, context_.language));
  }
}

// Passes level - 1 on without a bounds check, leaving the range to choose(). The redraw reads the
// level back, so the row shows what was really kept.
void TitleMenu::lowerLadderLevel() {
  const int level = ladder_progress::chosenLevel(context_.store, context_.ladder());
  ladder_progress::choose(context_.store, context_.ladder(), level - 1);
  showLadderLevel();
}

void TitleMenu::raiseLadderLevel() {
  const int level = ladder_progress::chosenLevel(context_.store, context_.ladder());
  ladder_progress::choose(context_.store, context_.ladder(), level + 1);
  showLadderLevel();
}

std::string TitleMenu::resultText(Mode mode, const SaveData& profile, Language language) {
  int stage = 0, score = 0;
  profile.getResult(mode, stage, score);
  if (language == Language::Japanese) {
    return "到達ステージ:" + std::to_string(stage) + "\nスコア:" + std::to_string(score);
  }
  return "Stage:" + std::to_string(stage) + "\nScore:" + std::to_string(score);
}

void TitleMenu::setResultText(Mode mode, engine::GameObject& object, const SaveData& profile) {
  if (auto* text = object.getBehaviour<engine::ui::Text>())
    text->setText(resultText(mode, profile, context_.language));
}

// True for the first caller only; nothing in this class resets the latch. Call it last among a
// button's conditions, because a true result uses up the visit's one scene change.
bool TitleMenu::beginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void TitleMenu::clickNormalStartButton() {
  if (beginLeaving()) context_.sceneFlow().startNewGame(Mode::Normal);
}
void TitleMenu::clickHardStartButton() {
  if (beginLeaving()) context_.sceneFlow().startNewGame(Mode::Hard);
}
void TitleMenu::clickNormalNoPowerStartButton() {
  if (beginLeaving()) context_.sceneFlow().startNewGame(Mode::NormalNoPower);
}
void TitleMenu::clickHardNoPowerStartButton() {
  if (beginLeaving()) context_.sceneFlow().startNewGame(Mode::HardNoPower);
}
// The suspension is tested before beginLeaving, so a tap with no stored run leaves the latch free
// and the start buttons still work.
void TitleMenu::clickSuspendButton() {
  // Resuming clears the stored run at once; a second tap would resume a run that is gone.
  if (!context_.profile().getSuspensionData().haveSuspension || !beginLeaving()) return;
  context_.sceneFlow().resumeSuspendedGame();
}

// All three states derive from the main panel's, read once before it changes; the illustration
// follows it and the mode selection is its opposite.
void TitleMenu::switchActivePanel() {
  const bool mainShown = mainPanel->activeSelf();
  mainPanel->setActive(!mainShown);
  illustration->setActive(!mainShown);
  modeSelectPanel->setActive(mainShown);
}
