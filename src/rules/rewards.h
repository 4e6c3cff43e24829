// What a run earns: the gold and heal of a stage clear, the score and rubies of a finished run,
// and the title screen's daily ruby bonus.
#pragma once

#include "rules/modes.h"
#include "rules/treasure_effects.h"

namespace rules {

/// At or below this HP the low-HP treasures act on the clear gold.
inline constexpr int kLowHpClearGold = 20;

/// The gold of a stage clear: the stage's own `stageGold`, the per-three-cards bonus for a
/// deck of `deckSize`, then the low-HP factor when `hp` is low.
int clearGold(int stageGold, int deckSize, int hp, const TreasureEffects& effects);
/// HP healed on a stage clear with a deck of `deckSize` (0: no heal).
int clearHeal(int deckSize, const TreasureEffects& effects);

// The parts of the score.
inline constexpr int kStagePoints = 30;
inline constexpr int kTreasurePoints = 10;
inline constexpr int kCleanMinorBattlePoints = 30;
inline constexpr int kCleanBossBattlePoints = 150;
inline constexpr int kClearBonus = 1000;
inline constexpr int kNoLifeBonus = 1000;
inline constexpr int kNoUpgradeBonus = 500;
inline constexpr int kNoDeleteBonus = 500;
/// Score points per ruby paid.
inline constexpr int kScorePerRuby = 20;
/// A continued run pays this share of its rubies (one in three).
inline constexpr int kContinuedRubyDivisor = 3;

/// The score of a finished run and the rubies it pays.
struct RunScore {
  int stage = 0;
  int treasures = 0;
  int maxHp = 0;
  int gold = 0;
  int cleanMinorBattles = 0;
  int cleanBossBattles = 0;
  int lifePurchases = 0;
  int upgradePurchases = 0;
  int deletePurchases = 0;
  Mode mode = Mode::Normal;
  bool withoutRelease = false;
  bool boughtNothing = false;
  bool continued = false;
  bool cleared = false;
  /// Percent the veterans' ladder adds to the multiplied score (0 off the ladder).
  int ladderPercent = 0;

  int stagePoints() const { return stage * kStagePoints; }
  int treasurePoints() const { return treasures * kTreasurePoints; }
  int cleanMinorPoints() const { return cleanMinorBattles * kCleanMinorBattlePoints; }
  int cleanBossPoints() const { return cleanBossBattles * kCleanBossBattlePoints; }
  /// Stage, treasure and clean-battle points, max HP and gold.
  int base() const;
  /// 2 in the hard modes, else 1.
  int modeMultiplier() const;
  /// 3 without power release and nothing bought in the ruby shop, 2 without power release.
  int releaseMultiplier() const;
  /// The multiplied part with the ladder's percent added, rounded down.
  int multiplied() const;
  /// Bonuses of a cleared run (never multiplied).
  int clearBonus() const;
  int total() const;
  /// Total / 20, and a third of that after a continue.
  int rubies() const;
};

/// The score of `run` as it stands (cleared once the mode's cleared-run stage is reached). Any
/// run that answers these questions will do (RunState does): the rules read its numbers
/// without knowing the run's type.
template <class Run>
RunScore scoreOf(const Run& run) {
  RunScore s;
  s.stage = run.stage();
  s.treasures = static_cast<int>(run.treasures().size());
  s.maxHp = run.maxHp();
  s.gold = run.gold();
  s.cleanMinorBattles = run.cleanMinorBattles();
  s.cleanBossBattles = run.cleanBossBattles();
  s.lifePurchases = run.lifePurchases();
  s.upgradePurchases = run.upgradePurchases();
  s.deletePurchases = run.deletePurchases();
  s.mode = run.mode();
  s.withoutRelease = run.withoutRelease();
  s.boughtNothing = run.boughtNothing();
  s.continued = run.continued();
  s.cleared = isGameClear(s.mode, s.stage);
  s.ladderPercent = run.handicaps().scorePercent;
  return s;
}

/// The daily ruby bonus at power-release level `level` (0 to 9).
int dailyBonus(int level);

}  // namespace rules
