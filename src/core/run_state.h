// The run in progress: stage, HP, gold, deck, treasures, mode and the counters the score reads.
// One value per game, owned by its context and handed to whoever changes the run; changed only
// through the named operations below, so the treasure effects always match the owned list.
// The arithmetic saturates at the stored ranges (save_limits in core/save_data.h).
#pragma once

#include <vector>

#include "core/ids.h"
#include "core/save_data.h"
#include "rules/handicaps.h"
#include "rules/treasure_effects.h"

class Treasure;

class RunState {
 public:
  static constexpr int kStartHpNormal = 70;
  static constexpr int kStartHpHard = 50;
  static constexpr int kStartGold = 100;
  /// The deck every run starts with.
  static const std::vector<CardId>& startingDeck();

  /// `treasures` gives each treasure's effects; it must outlive the run state.
  explicit RunState(const Treasure& treasures);

  // Starting, suspending and retrying.
  /// A new run in `mode`, with the profile's power release in the two modes that allow it.
  void startNew(Mode mode, const SaveData& profile);
  /// Takes a suspended run; `continued` and `boughtNothing` are the two flags kept beside it.
  void resume(const SuspensionData& suspension, bool continued, bool boughtNothing);
  /// A suspension record of the run (haveSuspension true).
  SuspensionData suspension() const;
  /// Keeps maximum HP, gold and treasures at the battle start for the one retry.
  void saveContinueSnapshot();
  /// Restores that snapshot at full HP.
  void restoreContinueSnapshot();

  // Stage.
  int stage() const { return stage_; }
  void nextStage();
  /// Jumps to a stage (scene tests and development scenes).
  void setStage(int stage) { stage_ = stage; }

  // HP.
  int hp() const { return hp_; }
  int maxHp() const { return maxHp_; }
  /// Lowers HP, never below 0.
  void loseHp(int amount);
  /// Raises HP, never above the maximum.
  void heal(int amount);
  /// Sets HP as the battle reports it (no clamp).
  void setHp(int hp) { hp_ = hp; }
  /// Raises the maximum and heals by the same amount.
  void raiseMaxHp(int amount);

  // Gold.
  int gold() const { return gold_; }
  /// Lowers gold, never below 0.
  void spendGold(int amount);
  void earnGold(int amount);

  // Deck.
  const std::vector<CardId>& deck() const { return deck_; }
  void addCard(CardId card);
  /// Replaces the card at `index` (an upgrade).
  void replaceCard(size_t index, CardId card);
  void removeCard(size_t index);
  void setDeck(std::vector<CardId> deck) { deck_ = std::move(deck); }

  // Treasures.
  const std::vector<TreasureId>& treasures() const { return treasures_; }
  bool hasTreasure(TreasureId id) const;
  /// Gives a treasure (duplicates allowed) and applies its pickup effect.
  void addTreasure(TreasureId id);
  /// The summed effects of the owned treasures.
  const rules::TreasureEffects& effects() const { return effects_; }

  // Mode and flags.
  Mode mode() const { return mode_; }
  /// No power release this run (the two "no power" modes).
  bool withoutRelease() const { return withoutRelease_; }
  /// Bought nothing in the opening ruby shop (a score bonus).
  bool boughtNothing() const { return boughtNothing_; }
  void setBoughtNothing(bool value) { boughtNothing_ = value; }
  /// The run has used its retry.
  bool continued() const { return continued_; }
  void setContinued(bool value) { continued_ = value; }
  /// The level of the veterans' ladder this run climbs (0: none) and its summed handicaps.
  int ladderLevel() const { return ladderLevel_; }
  const rules::Handicaps& handicaps() const { return handicaps_; }
  /// Sets the ladder level a run goes on at; kept through resume() and the retry.
  void setLadder(int level, const rules::Handicaps& handicaps);
  /// Sets the level of a run just begun and takes its start HP handicap off its HP.
  void beginLadder(int level, const rules::Handicaps& handicaps);
  /// The power release's attack bonus for the hero.
  int releasePower() const { return releasePower_; }
  /// Raises that bonus (the ruby shop's power offer).
  void raiseReleasePower(int amount);

  // Counters.
  int lifePurchases() const { return lifePurchases_; }
  int upgradePurchases() const { return upgradePurchases_; }
  int deletePurchases() const { return deletePurchases_; }
  void countLifePurchase();
  void countUpgradePurchase();
  void countDeletePurchase();
  /// Stages won since the last shop (the shop rule reads it).
  int stagesSinceShop() const { return stagesSinceShop_; }
  void countStageSinceShop();
  void resetStagesSinceShop() { stagesSinceShop_ = 0; }
  /// Ordinary and boss battles won without a hit on the hero.
  int cleanMinorBattles() const { return cleanMinorBattles_; }
  int cleanBossBattles() const { return cleanBossBattles_; }
  void countCleanMinorBattle();
  void countCleanBossBattle();

 private:
  void refreshEffects();

  const Treasure* catalog_;
  int stage_ = 1;
  int hp_ = kStartHpNormal;
  int maxHp_ = kStartHpNormal;
  int gold_ = kStartGold;
  std::vector<CardId> deck_;
  std::vector<TreasureId> treasures_;
  rules::TreasureEffects effects_;
  Mode mode_ = Mode::Normal;
  bool withoutRelease_ = false;
  bool boughtNothing_ = false;
  bool continued_ = false;
  int releasePower_ = 0;
  int ladderLevel_ = 0;
  rules::Handicaps handicaps_;
  int lifePurchases_ = 0;
  int upgradePurchases_ = 0;
  int deletePurchases_ = 0;
  int stagesSinceShop_ = 0;
  int cleanMinorBattles_ = 0;
  int cleanBossBattles_ = 0;
  // The retry snapshot.
  int snapshotMaxHp_ = kStartHpNormal;
  int snapshotGold_ = kStartGold;
  std::vector<TreasureId> snapshotTreasures_;
};
