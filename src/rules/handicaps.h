// What a level of the veterans' ladder does to a Hard run, as numbers. Each level of
// data/ladder.json adds one handicap to those of the levels below it; the run keeps their sum
// and the rules below read it. All zero is a plain Hard run.
#pragma once

#include <array>

namespace rules {

struct Handicaps {
  /// Percent more HP for every enemy, boss and box.
  int enemyHpPercent = 0;
  /// Percent more attack for every enemy blow and shot.
  int enemyPowerPercent = 0;
  /// Percent less time between two entries of an ordinary battle.
  int entryPacePercent = 0;
  /// Percent of the maximum HP the shop's heal leaves unhealed.
  int shopHealPercent = 0;
  /// Percent more gold for a treasure in the shop.
  int treasurePricePercent = 0;
  /// Entries of the stage's strongest rank added to every ordinary battle.
  int elites = 0;
  /// HP the run starts with fewer.
  int startHpLoss = 0;
  /// Percent less gold for a stage clear.
  int clearGoldPercent = 0;
  /// Percent added to the run's score.
  int scorePercent = 0;

  bool operator==(const Handicaps&) const = default;
};

/// One kind of handicap: its name in the data file, its field and the range one level may add.
struct HandicapKind {
  const char* name;
  int Handicaps::*field;
  int min;
  int max;
};

inline constexpr std::array<HandicapKind, 8> kHandicapKinds{{
    {"enemyHp", &Handicaps::enemyHpPercent, 1, 100},
    {"enemyPower", &Handicaps::enemyPowerPercent, 1, 100},
    {"entryPace", &Handicaps::entryPacePercent, 1, 50},
    {"shopHeal", &Handicaps::shopHealPercent, 1, 100},
    {"treasurePrice", &Handicaps::treasurePricePercent, 1, 200},
    {"elites", &Handicaps::elites, 1, 3},
    {"startHp", &Handicaps::startHpLoss, 1, 40},
    {"clearGold", &Handicaps::clearGoldPercent, 1, 90},
}};

/// An enemy's starting HP from its card's `hp`.
int handicappedEnemyHp(int hp, const Handicaps& handicaps);
/// An enemy's blow or shot from its unhandicapped `attack`.
int handicappedEnemyAttack(int attack, const Handicaps& handicaps);
/// The delay before the next entry from its unhandicapped `delay`.
float handicappedEntryDelay(float delay, const Handicaps& handicaps);
/// The HP the shop's heal restores to a run of `maxHp` (the whole of it without handicaps).
int shopHealAmount(int maxHp, const Handicaps& handicaps);
/// A shop treasure's price from its unhandicapped `price`.
int handicappedTreasurePrice(int price, const Handicaps& handicaps);
/// A stage clear's gold from its unhandicapped `gold`.
int handicappedClearGold(int gold, const Handicaps& handicaps);
/// The starting HP of a run from its unhandicapped `hp`; never below 1.
int handicappedStartHp(int hp, const Handicaps& handicaps);

}  // namespace rules
