/*
 * Works out what a stage clear and a whole run pay: the score's base is multiplied, the clear
 * bonus is added unmultiplied, and the rubies are divided out of that total.
 */
#include "rules/rewards.h"

#include "rules/prices.h"

namespace rules {

int clearGold(int stageGold, int deckSize, int hp, const TreasureEffects& effects) {
  // The division comes first, so only full threes pay: 14 cards at 5 gold add 4 * 5 = 20.
  int gold = stageGold + deckSize / 3 * effects.clearGoldPerThreeCards;
  if (effects.lowHpClearGoldFactor != 0 && hp <= kLowHpClearGold)
    gold *= effects.lowHpClearGoldFactor;
  return gold;
}

int clearHeal(int deckSize, const TreasureEffects& effects) {
  return effects.clearHealDeckDivisor == 0 ? 0 : deckSize / effects.clearHealDeckDivisor;
}

int RunScore::base() const {
  return stagePoints() + treasurePoints() + maxHp + gold + cleanMinorPoints() + cleanBossPoints();
}

int RunScore::modeMultiplier() const { return isHardMode(mode) ? 2 : 1; }

int RunScore::releaseMultiplier() const {
  if (!withoutRelease) return 1;
  return boughtNothing ? 3 : 2;
}

int RunScore::clearBonus() const {
  if (!cleared) return 0;
  return kClearBonus + (lifePurchases == 0 ? kNoLifeBonus : 0) +
         (upgradePurchases == 0 ? kNoUpgradeBonus : 0) +
         (deletePurchases == 0 ? kNoDeleteBonus : 0);
}

int RunScore::multiplied() const {
  // Widened so the chained products cannot overflow: 1000 * 2 * 2 at 10 percent gives 4400.
  const long long plain = static_cast<long long>(base()) * modeMultiplier() * releaseMultiplier();
  return static_cast<int>(plain * (100 + ladderPercent) / 100);
}

int RunScore::total() const { return multiplied() + clearBonus(); }

int RunScore::rubies() const {
  const int r = total() / kScorePerRuby;
  return continued ? r / kContinuedRubyDivisor : r;
}

int dailyBonus(int level) {
  const int price = releaseTierPrice(level);
  // Half the tier's price up to level 6 (1000 pays 500), then a flat 500.
  return price < 1002 ? price / 2 : 500;
}

}  // namespace rules
