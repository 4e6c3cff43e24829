// Loading data/cards.json: each record's fields, then the checks across the whole catalog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/card_data.h"
#include "core/catalog_json.h"
#include "core/catalog_scope.h"

namespace catalog {

/// The records of a card file, in file order. Throws CatalogError naming `file`, the record and
/// the field at fault.
std::vector<CardData> parseCards(std::string_view text, const std::string& file,
                                 CatalogScope scope);

/// The checks across records; `parseCards` runs them. Exposed for catalogs built in code.
void checkCards(const std::vector<CardData>& records, const std::string& file, CatalogScope scope);

/// The names used in the file for the enumerations, in enumeration order.
const std::vector<std::string>& cardTypeNames();
const std::vector<std::string>& cardRankNames();

}  // namespace catalog
