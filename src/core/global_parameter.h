// The old static view of the run, kept while the callers move to RunState through their
// context. Every member reads and writes the one transitional RunState below.
#pragma once

#include <vector>

#include "core/ids.h"
#include "core/run_state.h"
#include "core/save_data.h"

// Offers one shared RunState through static members. The methods forward to run(), while the
// reference members are bound during static initialisation straight to fields of that same object,
// so both routes see the same values. This works because run() builds its object on first call and
// keeps it in place; resetting has to assign into it, not replace it.
class GlobalParameter {
 public:
  /// The run every static member below stands for (contexts share it for now).
  static RunState& run();

  // Aliases of RunState's constants; a changed starting value belongs there.
  static constexpr int INIT_HP_NORMAL = RunState::kStartHpNormal;
  static constexpr int INIT_HP_HARD = RunState::kStartHpHard;
  static constexpr int INIT_GOLD = RunState::kStartGold;

  static int getStageNum() { return run().stage(); }
  static void nextStageNum() { run().nextStage(); }
  static int getHP() { return run().hp(); }
  static void subHP(int val) { run().loseHp(val); }
  static void addHP(int val) { run().heal(val); }
  static void setHP(int val) { run().setHp(val); }
  static int getHPMax() { return run().maxHp(); }
  static void addHPMax(int val) { run().raiseMaxHp(val); }
  static int getGold() { return run().gold(); }
  static void subGold(int val) { run().spendGold(val); }
  static void addGold(int val) { run().earnGold(val); }
  static void resteAll(Mode mode);
  static void deploySuspendData(const SuspensionData& suspensionData);
  static SuspensionData convertSuspendData();
  static void buffContinueData() { run().saveContinueSnapshot(); }
  static void deployContinueData() { run().restoreContinueSnapshot(); }
  static void resetToProcessStart();

  // Writing through these references changes the field directly and skips RunState's methods, so
  // whatever those methods enforce does not apply.
  static inline int& buyLifeCount = run().lifePurchases_;
  static inline int& buyUpgradeCount = run().upgradePurchases_;
  static inline int& buyDeleteCount = run().deletePurchases_;
  static inline int& shopNotAppear = run().stagesSinceShop_;
  static inline int& noDamageZako = run().cleanMinorBattles_;
  static inline int& noDamageBoss = run().cleanBossBattles_;
  static inline int& addPower = run().releasePower_;
  static inline Mode& playMode = run().mode_;
  static inline bool& isNoRuby = run().withoutRelease_;
  static inline bool& isSumoguri = run().boughtNothing_;
  static inline bool& isContinue = run().continued_;
  static inline const std::vector<CardId>& defaultDeckList = RunState::startingDeck();
  // Bound to the vector itself, so additions and whole assignments reach the run; iterators held
  // across them may become invalid.
  static inline std::vector<CardId>& decklist = run().deck_;
  static inline std::vector<TreasureId>& playerTreasureList = run().treasures_;
  // The list kept for the continue snapshot, separate from the treasures currently held.
  static inline std::vector<TreasureId>& buffPlayerTreasureList = run().snapshotTreasures_;
};
