// The catalogs' pictures checked against the picture table: a card or treasure whose sprite
// names no picture would be drawn as nothing, so the program refuses to start instead.
#pragma once

#include <string>
#include <vector>

#include "core/card_catalog.h"
#include "core/treasure.h"

struct Catalogs;

namespace catalog {

/// Throws CatalogError naming `cardsFile` or `treasuresFile`, the record and the field "sprite"
/// for the first record whose sprite is not one of `pictures`.
void checkSprites(const CardCatalog& cards, const std::string& cardsFile, const Treasure& treasures,
                  const std::string& treasuresFile, const std::vector<std::string>& pictures);

/// The same for the game's catalogs of data/.
void checkSprites(const Catalogs& catalogs, const std::vector<std::string>& pictures);

}  // namespace catalog
