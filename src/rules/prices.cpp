/*
 * Computes shop prices: a tool's price rises with the run's purchases unless a treasure effect
 * fixes or cuts it, while cards, treasures and release tiers are looked up by an index the caller
 * must keep in range.
 */
#include "rules/prices.h"

#include <cstddef>

namespace rules {

namespace {

constexpr std::array<int, 4> kCardPrices = {10, 30, 120, 200};
constexpr std::array<int, 3> kTreasurePrices = {150, 200, 250};

// With base 50 the first three purchases cost 50, 100 and 150.
int rising(int base, int purchases) { return purchases * base + base; }

// 0 means no effect, so it must not reach the multiplication, which would make the tool free.
int percentOf(int price, int percent) { return percent == 0 ? price : price * percent / 100; }

}  // namespace

int lifeToolPrice(int purchases, const TreasureEffects& effects) {
  if (effects.lifeToolPrice != 0) return effects.lifeToolPrice;
  return rising(kLifeToolBasePrice, purchases);
}

int upgradeToolPrice(int purchases, const TreasureEffects& effects) {
  return percentOf(rising(kUpgradeToolBasePrice, purchases), effects.upgradeToolPercent);
}

int deleteToolPrice(int purchases, const TreasureEffects& effects) {
  return percentOf(rising(kDeleteToolBasePrice, purchases), effects.deleteToolPercent);
}

int cardPrice(int rankIndex) { return kCardPrices[static_cast<std::size_t>(rankIndex)]; }

int treasurePrice(int rankIndex) { return kTreasurePrices[static_cast<std::size_t>(rankIndex)]; }

bool canAddCard(int deckSize) { return deckSize < kDeckLimit; }

bool canDeleteCard(int deckSize) { return deckSize >= kDeleteMinimum; }

int releaseTierPrice(int tier) { return kReleaseTierPrices[static_cast<std::size_t>(tier)]; }

}  // namespace rules
