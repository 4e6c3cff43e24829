// The run in progress: stage, HP, gold, deck, treasures, mode and counters. Class-level state
// that lives for the whole process and survives every scene load.
#pragma once

#include <vector>

#include "core/ids.h"
#include "core/save_data.h"

class GlobalParameter {
 public:
  static constexpr int INIT_HP_NORMAL = 70;
  static constexpr int INIT_HP_HARD = 50;
  static constexpr int INIT_GOLD = 100;

  static int getStageNum();
  static void nextStageNum();
  static int getHP();
  /// Lowers HP, never below 0.
  static void subHP(int val);
  /// Raises HP, never above the maximum.
  static void addHP(int val);
  /// Sets HP without a clamp.
  static void setHP(int val);
  static int getHPMax();
  /// Raises the maximum and heals by the same amount.
  static void addHPMax(int val);
  static int getGold();
  /// Lowers gold, never below 0.
  static void subGold(int val);
  static void addGold(int val);

  /// Starts a new run in `mode`, with the power-release upgrades and unlocked treasures in the
  /// two modes that allow them (reads the profile only then).
  static void resteAll(Mode mode);
  /// Takes a suspended run into the run state (and the two flags from the store).
  static void deploySuspendData(const SuspensionData& suspensionData);
  /// A suspension record of the run state; writes the two flags to the store (uncommitted).
  static SuspensionData convertSuspendData();
  /// Snapshot for the one retry: maximum HP, gold and treasures at the battle start.
  static void buffContinueData();
  /// Restores the snapshot; the retry starts at full HP.
  static void deployContinueData();

  /// Restores the values the process starts with (tests).
  static void resetToProcessStart();

  static inline int buyLifeCount = 0;
  static inline int buyUpgradeCount = 0;
  static inline int buyDeleteCount = 0;
  static inline int shopNotAppear = 0;
  static inline int noDamageZako = 0;
  static inline int noDamageBoss = 0;
  static inline int addPower = 0;
  static inline Mode playMode = Mode::Normal;
  static inline bool isNoRuby = false;
  static inline bool isSumoguri = false;
  static inline bool isContinue = false;
  /// The deck every run starts with; never changed. (Defined before `decklist`, which copies it.)
  static inline const std::vector<CardId> defaultDeckList = {
      CardId::DOG1,  CardId::DOG1,  CardId::MONKEY1, CardId::MONKEY1,
      CardId::KIJI1, CardId::KIJI1, CardId::HAMMER1,
  };
  static inline std::vector<CardId> decklist = defaultDeckList;
  static inline std::vector<TreasureId> playerTreasureList;
  static inline std::vector<TreasureId> buffPlayerTreasureList;

 private:
  static inline int stageNum = 1;
  static inline int hp = 70;
  static inline int hpMax = 70;
  static inline int gold = 100;
  static inline int buffHpMax = 70;
  static inline int buffGold = 100;
};
