// The designers' view of the catalogs: `velmora --list-cards` and `--list-treasures` print every
// record as an aligned table in the chosen language.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

#include "core/language.h"

class CardCatalog;
class Treasure;

namespace app {

/// Columns a terminal needs for `text` (UTF-8): East Asian wide characters take two.
std::size_t displayWidth(std::string_view text);

/// Rows of cells printed as columns padded to the widest cell, the first row as the header.
void printTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows);

void printCardCatalog(std::ostream& out, const CardCatalog& cards, Language language);
void printTreasureCatalog(std::ostream& out, const Treasure& treasures, Language language);

/// Handles --list-cards / --list-treasures: loads the shipped catalogs and prints them.
/// Returns the exit code: 0, or 1 after printing the error of a broken catalog to `err`.
int runCatalogListing(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
