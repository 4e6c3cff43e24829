// Loading data/treasures.json: each record's fields, then the checks across the catalog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalog_json.h"
#include "core/catalog_scope.h"
#include "core/treasure_record.h"

namespace catalog {

/// Boss stages of a run; each offers three unowned Rank3 treasures.
inline constexpr int kBossRewardStages = 3;

/// The records of a treasure file, in file order. Throws CatalogError naming `file`, the record
/// and the field at fault.
std::vector<TreasureStruct> parseTreasures(std::string_view text, const std::string& file,
                                           CatalogScope scope);

/// The checks of each record's numbers that hold for a catalog however it was made: every
/// treasure has an effect (one without does nothing), each within the range the data file
/// allows, and no id has two records. `parseTreasures` runs them; so does a catalog built in code.
void checkTreasures(const std::vector<TreasureStruct>& records, const std::string& file);

/// The names used in the file for the ranks, in enumeration order.
const std::vector<std::string>& treasureRankNames();

}  // namespace catalog
