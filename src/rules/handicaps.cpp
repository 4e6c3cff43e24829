/*
 * Turns plain battle, shop and start numbers into those of a handicapped run: each rule takes one
 * field of the summed handicaps and raises, lowers or subtracts by it.
 */
#include "rules/handicaps.h"

#include <algorithm>

namespace rules {

namespace {

/// `value` raised by `percent`, rounded down; never below `value` itself.
int raised(int value, int percent) {
  // Widened before multiplying so a large value cannot overflow; 25 raised by 10 is 2750 / 100 =
  // 27.
  return static_cast<int>(static_cast<long long>(value) * (100 + percent) / 100);
}
/// `value` lowered by `percent`, rounded down; never below 0.
int lowered(int value, int percent) {
  return static_cast<int>(static_cast<long long>(value) * std::max(0, 100 - percent) / 100);
}

}  // namespace

int handicappedEnemyHp(int hp, const Handicaps& handicaps) {
  return raised(hp, handicaps.enemyHpPercent);
}

int handicappedEnemyAttack(int attack, const Handicaps& handicaps) {
  return raised(attack, handicaps.enemyPowerPercent);
}

float handicappedEntryDelay(float delay, const Handicaps& handicaps) {
  // The percent is a sum over levels, so it is capped at 90: a tenth of the delay remains however
  // high it climbs.
  return delay * static_cast<float>(100 - std::min(handicaps.entryPacePercent, 90)) / 100.f;
}

int shopHealAmount(int maxHp, const Handicaps& handicaps) {
  return lowered(maxHp, handicaps.shopHealPercent);
}

int handicappedTreasurePrice(int price, const Handicaps& handicaps) {
  return raised(price, handicaps.treasurePricePercent);
}

int handicappedClearGold(int gold, const Handicaps& handicaps) {
  return lowered(gold, handicaps.clearGoldPercent);
}

int handicappedStartHp(int hp, const Handicaps& handicaps) {
  return std::max(1, hp - handicaps.startHpLoss);
}

}  // namespace rules
