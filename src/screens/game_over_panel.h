// The panel that ends every run: scores it, pays and stores rubies, keeps the mode's best
// result, discards any suspended run, reports to the leaderboards, and offers doubled rubies
// or one retry for an advert, a restart in the same mode, or the way back (to the ending
// after a clear).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "rules/rewards.h"

class AdsController;
struct GameContext;

class GameOverPanel : public engine::Behaviour {
 public:
  using Pair = std::array<std::string, 2>;

  explicit GameOverPanel(GameContext& context) : context_(context) {}

  engine::ObjectRef gameoverText;
  engine::ObjectRef scoreText;
  std::array<engine::ObjectRef, 2> scoreDetails;
  engine::ObjectRef haveCard;
  /// Deck columns of ten names each, left to right.
  std::vector<engine::ObjectRef> haveCardLists;
  engine::ObjectRef ruby;
  engine::ObjectRef rubyBonusButton, restartButton, continueButton;
  std::string getRubySe = "ruby_get";
  /// Rubies this run paid, before any advert bonus.
  int rubyNum = 0;
  engine::Ref<AdsController> adsController;

  static inline const Pair clearStr = {"回目の冒険\nゲームクリア!!", "times adventure\nClear!!"};
  static inline const Pair adventureStr = {"回目の冒険\nステージ", "times adventure\nStage"};
  static inline const Pair gameoverStr = {"にて力尽きた。", " Defeated."};
  static inline const Pair scoreStr = {"スコア", "Score"};
  static inline const Pair reachedStageStr = {"到達ステージ ", "Stage "};
  static inline const Pair treasureStr = {"おたから ", "Treasure "};
  static inline const Pair maxHpStr = {"最大HP ", "MAXHP "};
  static inline const Pair goldStr = {"所持G ", "Possession G "};
  static inline const Pair noDamageMinorStr = {"ザコ戦ノーダメージ ", "Zako No damage "};
  static inline const Pair bossNoDamageStr = {"ボス戦ノーダメージ ", "Boss No damage "};
  static inline const Pair normalStr = {"ノーマル", "Normal"};
  static inline const Pair hardStr = {"ハード", "Hard"};
  static inline const Pair modeStr = {"難易度", "Mode"};
  static inline const Pair noReleaseStr = {"力の解放なし ×", "No release Pow ×"};
  static inline const Pair boughtNothingStr = {"素潜り ×", "Skin diving ×"};
  static inline const Pair clearAddScoreStr = {"ゲームクリア ", "Clear "};
  static inline const Pair noLifeUpStr = {"HP回復縛り ", "No life up "};
  static inline const Pair noUpgradeStr = {"強化縛り ", "No upgrade "};
  static inline const Pair noDeleteStr = {"削除縛り ", "No delete "};
  static inline const Pair getRubyStr = {"獲得ルビー ", "Get Ruby "};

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

  /// The score of the run as shown (valid once the panel has been shown).
  const rules::RunScore& score() const { return score_; }

 private:
  void scoreAndStore();
  void writeDetails();
  bool beginLeaving();
  const std::string& L(const Pair& pair) const;
  GameContext& context_;
  rules::RunScore score_;
  bool wired_ = false;
  bool scored_ = false;
  bool rubyBonusPaid_ = false;
  bool leaving_ = false;
};
