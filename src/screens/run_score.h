// The score of a finished run and the rubies it pays, from the run state.
#pragma once

#include "core/save_data.h"

struct RunScore {
  // Inputs.
  int stageNum = 0;
  int treasures = 0;
  int hpMax = 0;
  int gold = 0;
  int noDamageZako = 0;
  int noDamageBoss = 0;
  int buyLifeCount = 0;
  int buyUpgradeCount = 0;
  int buyDeleteCount = 0;
  Mode playMode = Mode::Normal;
  bool isNoRuby = false;
  bool isSumoguri = false;
  bool isContinue = false;
  bool cleared = false;

  /// The current run's values (cleared when the mode's cleared-run stage is reached).
  static RunScore fromRun();

  /// Stage x 30 + treasures x 10 + max HP + gold + clean battles.
  int base() const;
  /// 2 in the hard modes, else 1.
  int modeMultiplier() const;
  /// 3 without power release and nothing bought in the ruby shop, 2 without power release.
  int releaseMultiplier() const;
  /// Bonuses of a cleared run (never multiplied).
  int clearBonus() const;
  int total() const;
  /// Total / 20, and a third of that after a continue.
  int rubies() const;
};
