// The panel that ends every run: scores it, pays and stores rubies, keeps the mode's best
// result, discards any suspended run, reports to the leaderboards, and offers doubled rubies
// or one retry for an advert, a restart in the same mode, or the way back (to the ending
// after a clear).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "rules/rewards.h"

class AdsController;
struct GameContext;
namespace hit_recap {
class View;
}

class GameOverPanel : public engine::Behaviour {
 public:
  using Pair = std::array<std::string, 2>;

  explicit GameOverPanel(GameContext& context) : context_(context) {}
  ~GameOverPanel() override;
  /// Joins the engine's list of game-over panels (a bot's runner looks for one every frame).
  void onAttach() override;

  engine::ObjectRef gameoverText;
  engine::ObjectRef scoreText;
  std::array<engine::ObjectRef, 2> scoreDetails;
  engine::ObjectRef haveCard;
  /// Deck columns of ten names each, left to right.
  std::vector<engine::ObjectRef> ownedCardColumns;
  engine::ObjectRef ruby;
  engine::ObjectRef rubyBonusButton, restartButton, continueButton;
  std::string getRubySe = "ruby_get";
  /// Rubies this run paid, before any advert bonus.
  int rubyNum = 0;
  engine::Ref<AdsController> adsController;
  /// "What hit you", shown in the deck's place after a lost run (the toggle swaps them).
  engine::Ref<hit_recap::View> recap;
  engine::ObjectRef recapToggle;
  /// The run's action log for its history row; "" when none was kept.
  std::function<std::string()> actionLog = [] { return std::string(); };

  // The headline, the score line and the rubies are built in core/phrases.h.
  static inline const Pair kReachedStageText = {"到達ステージ ", "Stage points "};
  static inline const Pair kTreasureText = {"おたから ", "Treasure points "};
  static inline const Pair kMaxHpText = {"最大HP ", "Max HP "};
  static inline const Pair kGoldText = {"所持G ", "Gold held "};
  static inline const Pair kNoDamageMinorText = {"ザコ戦ノーダメージ ", "Flawless battles "};
  static inline const Pair kBossNoDamageText = {"ボス戦ノーダメージ ", "Flawless boss battles "};
  static inline const Pair kNormalText = {"ノーマル", "Normal"};
  static inline const Pair kHardText = {"ハード", "Hard"};
  static inline const Pair kModeText = {"難易度", "Mode "};
  static inline const Pair kNoReleaseText = {"力の解放なし ×", "No power release ×"};
  static inline const Pair kLadderText = {"挑戦レベル", "Ladder level "};
  static inline const Pair kBoughtNothingText = {"素潜り ×", "Skin diving ×"};
  static inline const Pair kClearAddScoreText = {"ゲームクリア ", "Clear "};
  static inline const Pair kNoLifeUpText = {"HP回復縛り ", "No life up "};
  static inline const Pair kNoUpgradeText = {"強化縛り ", "No upgrade "};
  static inline const Pair kNoDeleteText = {"削除縛り ", "No delete "};

  /// The first showing scores the run.
  void start() override;
  /// Every later showing scores it again (the battle shows the panel once per battle).
  void onEnable() override;
  void onDisable() override { scored_ = false; }

  void clickRubyBonus();
  void clickContinue();
  void clickRestartButton();
  void clickBackTitleButton();
  void rubyBonus();
  void continueBonus();
  /// Swaps the deck list and the recap.
  void toggleRecap();

  /// The score of the run as shown (valid once the panel has been shown).
  const rules::RunScore& score() const { return score_; }

 private:
  void scoreAndStore();
  void writeDetails();
  /// The rubies, best result, history row, retry key and compendium, as one transaction.
  void recordRunEnd(int total);
  void showRecap();
  bool beginLeaving();
  const std::string& l(const Pair& pair) const;
  GameContext& context_;
  rules::RunScore score_;
  bool wired_ = false;
  bool scored_ = false;
  bool rubyBonusPaid_ = false;
  bool leaving_ = false;
  engine::Engine* listedIn_ = nullptr;
};
