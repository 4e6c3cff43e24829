/*
 * Builds rows of text cells from the card and treasure catalogs and prints them as aligned
 * columns. runCatalogListing picks the language, loads the catalogs and calls the printers the
 * options ask for; each printer puts its records under a header row and hands the rows to
 * printTable. Padding comes from displayWidth, which decodes UTF-8 and counts wide characters as
 * two columns, because byte counts would misalign Japanese names.
 */
#include "app/catalog_listing.h"

#include <cstdint>
#include <iomanip>
#include <sstream>

#include "core/card_list.h"
#include "core/catalog_cards.h"
#include "core/catalog_treasures.h"
#include "core/game_context.h"
#include "core/treasure.h"
#include "engine/device.h"

namespace app {

namespace {

// Both ends of each range count as wide. The range ending at 0xFF60 stops just before the
// half-width katakana, which take one column.
bool isWide(std::uint32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
         (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Stream formatting drops trailing zeros: 2.0 prints as 2, where std::to_string would give
// 2.000000.
std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string unitCell(const CardData& c, const std::string& text) {
  return c.cardType == CardData::CardType::Magic ? "-" : text;
}

/// The magic fields that are set, in declaration order, as "name value" pairs.
std::string magicCell(const CardData& c) {
  std::string out;
  auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
  // A magic card shows its range even when that is zero; the fields below appear only when set.
  if (c.cardType == CardData::CardType::Magic) add("range " + number(c.magicRange));
  if (c.poison) add("poison " + std::to_string(c.poison));
  if (c.sleep) add("sleep " + std::to_string(c.sleep));
  if (c.barrier) add("barrier " + std::to_string(c.barrier));
  if (c.concentration) add("focus " + std::to_string(c.concentration));
  if (c.hpCost) add("hpCost " + std::to_string(c.hpCost) + "%");
  if (c.energyGain) add("energy " + std::to_string(c.energyGain));
  if (c.heal) add("heal " + std::to_string(c.heal));
  if (c.addPower) add("addPower " + std::to_string(c.addPower));
  if (c.addAttackSpeed != 0.0f) add("addRate " + number(c.addAttackSpeed));
  if (c.isAid) add("aid");
  if (c.isEnemyAndFriend) add("bothSides");
  return out.empty() ? "-" : out;
}

}  // namespace

std::size_t displayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length. A stray continuation byte (0x80 to 0xBF) falls
    // through to 1, so the loop still moves on.
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    // A sequence cut off by the end of the text counts its lead byte as one narrow character,
    // which keeps the inner loop from reading past the end.
    if (i + length > text.size()) length = 1;
    // The mask keeps the lead byte's payload bits. For E4 BB B2 the length is 3 and the mask 0x0F,
    // so the code goes 0x4, 0x13B, 0x4EF2, which is wide.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    width += isWide(code) ? 2 : 1;
    i += length;
  }
  return width;
}

void printTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], displayWidth(row[i]));
    }
  }
  auto line = [&](const std::vector<std::string>& row) {
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i) {
      text += row[i];
      // A column of width 6 holding a cell of width 4 gets 6 - 4 + 2 = 4 spaces. The widths are
      // the maximum over all rows, so the unsigned subtraction cannot wrap. The last cell gets no
      // padding, which avoids trailing spaces.
      if (i + 1 < row.size()) text += std::string(widths[i] - displayWidth(row[i]) + 2, ' ');
    }
    out << text << "\n";
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    line(rows[r]);
    if (r == 0) {
      std::vector<std::string> rule;
      for (std::size_t i = 0; i < rows[0].size(); ++i) rule.emplace_back(widths[i], '-');
      line(rule);
    }
  }
}

void printCardCatalog(std::ostream& out, const CardList& cards, Language language) {
  // The cells pushed below must keep the order of these headings, as nothing but position ties
  // them together.
  std::vector<std::vector<std::string>> rows = {{"id", "name", "type", "rank", "cost", "HP",
                                                 "power", "interval", "reach", "speed", "units",
                                                 "magic", "upgrade"}};
  for (const CardData& c : cards.cardList) {
    // Only shooters show their shot range as reach; other units show 1 and magic cards a dash.
    const bool shooter = c.cardType == CardData::CardType::Shooter;
    rows.push_back({std::string(cardIdName(c.cardId)), c.getCardName(language),
                    catalog::cardTypeNames()[static_cast<std::size_t>(c.cardType)],
                    catalog::cardRankNames()[static_cast<std::size_t>(c.rank)],
                    std::to_string(c.cost), unitCell(c, std::to_string(c.hpMax)),
                    std::to_string(c.power), unitCell(c, number(c.attackSpeed)),
                    unitCell(c, shooter ? number(c.shotRange) : "1"), unitCell(c, number(c.speed)),
                    unitCell(c, std::to_string(c.unitNum) + (c.isFixedPosition ? " fixed" : "")),
                    magicCell(c), c.hasAdvance ? std::string(cardIdName(c.advanceId)) : "-"});
  }
  printTable(out, rows);
}

void printTreasureCatalog(std::ostream& out, const Treasure& treasures, Language language) {
  std::vector<std::vector<std::string>> rows = {{"id", "name", "rank", "effect"}};
  for (const TreasureStruct& t : treasures.treasureList) {
    rows.push_back({std::string(treasureIdName(t.id)), t.getName(language),
                    catalog::treasureRankNames()[static_cast<std::size_t>(t.rank)],
                    t.getDescription(language)});
  }
  printTable(out, rows);
}

int runCatalogListing(const Options& options, std::ostream& out, std::ostream& err) {
  const Language language =
      languageFromCode(options.lang.empty() ? engine::device::systemLanguage() : options.lang);
  try {
    // Loading finishes before anything is printed, so a catalog that fails to load leaves no
    // half-written table on `out`.
    const Catalogs catalogs = Catalogs::load();
    if (options.listCards) printCardCatalog(out, catalogs.cards, language);
    if (options.listCards && options.listTreasures) out << "\n";
    if (options.listTreasures) printTreasureCatalog(out, catalogs.treasures, language);
  } catch (const std::exception& e) {
    err << "velmora: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
