// What the shops charge: the gold shop's tools, cards and treasures, the opening ruby shop, and
// the power-release tiers bought with rubies on the title screen.
#pragma once

#include <array>

#include "rules/treasure_effects.h"

namespace rules {

/// The first price of each tool; every purchase of the run adds the same again.
inline constexpr int kLifeToolBasePrice = 50;
inline constexpr int kUpgradeToolBasePrice = 30;
inline constexpr int kDeleteToolBasePrice = 30;

/// A deck of this many cards takes no more (shop offers and battle rewards alike).
inline constexpr int kDeckLimit = 30;
/// The smallest deck the delete tool may act on.
inline constexpr int kDeleteMinimum = 5;

/// Every offer of the opening shop costs this many rubies.
inline constexpr int kRubyShopPrice = 200;
/// What the opening shop's boosts give: maximum HP, hero power, gold.
inline constexpr int kRubyShopMaxHp = 10;
inline constexpr int kRubyShopPower = 1;
inline constexpr int kRubyShopGold = 100;

inline constexpr int kReleaseTiers = 10;
/// Rubies for any item of tiers 0 to 9 of the power release.
inline constexpr std::array<int, kReleaseTiers> kReleaseTierPrices = {30,  50,   100,  200,  300,
                                                                      500, 1000, 2000, 5000, 10000};

/// The heal tool after `purchases` earlier heals this run.
int lifeToolPrice(int purchases, const TreasureEffects& effects);
/// The upgrade tool after `purchases` earlier upgrades this run.
int upgradeToolPrice(int purchases, const TreasureEffects& effects);
/// The delete tool after `purchases` earlier deletions this run.
int deleteToolPrice(int purchases, const TreasureEffects& effects);

/// Gold for a card of the rank at `rankIndex` (0 for the first rank, to 3).
int cardPrice(int rankIndex);
/// Gold for a treasure of the rank at `rankIndex` (0 for the first rank, to 2).
int treasurePrice(int rankIndex);

/// A card may join a deck of `deckSize` cards.
bool canAddCard(int deckSize);
/// The delete tool may act on a deck of `deckSize` cards.
bool canDeleteCard(int deckSize);

/// Rubies for an item of power-release tier `tier` (0 to 9).
int releaseTierPrice(int tier);

}  // namespace rules
