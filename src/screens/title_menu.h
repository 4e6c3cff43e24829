// Controller of the title scene: frame settings, the profile, the best result of each mode, the
// mode unlocks, the resume button, and the switch between the main and mode-selection panels.
#pragma once

#include <string>

#include "core/ladder.h"
#include "core/language.h"
#include "core/save_data.h"
#include "engine/object.h"

struct GameContext;

class TitleMenu : public engine::Behaviour {
 public:
  /// A normal-mode best above this stage is a cleared run (the cleared-run stage is 33).
  static constexpr int kClearedStage = 32;

  explicit TitleMenu(GameContext& context) : context_(context) {}

  // Scene references; the scene starts with the main panel and illustration shown.
  engine::ObjectRef mainPanel;
  engine::ObjectRef illustration;
  engine::ObjectRef suspendButton;
  engine::ObjectRef modeSelectPanel;
  engine::ObjectRef hardPanel;
  engine::ObjectRef normalNoPowerPanel;
  engine::ObjectRef hardNoPowerPanel;
  /// ui::Text of each mode's best result.
  engine::ObjectRef normalText;
  engine::ObjectRef hardText;
  engine::ObjectRef normalNoPowerText;
  engine::ObjectRef hardNoPowerText;
  /// The ladder's row (shown once open) and the ui::Text naming the chosen level.
  engine::ObjectRef ladderPanel;
  engine::ObjectRef ladderText;

  void start() override;

  /// The best-result text of `mode` in `language` ("Stage:21\nScore:5400").
  static std::string resultText(Mode mode, const SaveData& profile, Language language);

  void clickNormalStartButton();
  void clickHardStartButton();
  void clickNormalNoPowerStartButton();
  void clickHardNoPowerStartButton();
  void clickSuspendButton();
  /// One level down or up the ladder, within the levels open; kept for the next Hard run.
  void lowerLadderLevel();
  void raiseLadderLevel();

  /// What the ladder's row says at `level` in `language` (level 0: a plain Hard run).
  static std::string ladderLevelText(int level, const Ladder& ladder, int open, Language language);
  /// Shows the mode-selection panel instead of the main panel, or back.
  void switchActivePanel();

 private:
  /// Writes the best-result text of `mode` into the ui::Text of `object`.
  void setResultText(Mode mode, engine::GameObject& object, const SaveData& profile);
  /// One scene change per visit: a second tap during the fade must not count another run.
  bool beginLeaving();
  void showLadderLevel();
  GameContext& context_;
  bool leaving_ = false;
};
