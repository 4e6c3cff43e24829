// How much a card or treasure is worth to the greedy bot: the numbers it ranks rewards, shop
// offers, upgrades and deletions by. Plain functions of the records, so they can be checked
// against the catalog.
#pragma once

#include <vector>

#include "core/card_data.h"
#include "core/treasure_record.h"

namespace autoplay {

/// A card's worth in a deck, per energy it costs: damage over time and staying power for
/// units, area damage, status and help for magic. 0 for cards a bot never plays.
double cardWorth(const CardData& card);
/// A treasure's worth (rarity first, then what its effects add up to).
double treasureWorth(const TreasureStruct& treasure);
/// The deck index of the card worth least (the one to delete), or -1 for an empty deck.
int weakestCard(const std::vector<const CardData*>& deck);

}  // namespace autoplay
