/*
 * Looks up the picture of each card and treasure record in a set built from the picture table, and
 * throws at the first one that is not there. Cards go first, in record order, then treasures, so
 * with mistakes in both catalogs the card is the one reported. The shorter overload passes the
 * paths of the game's own data files, which the errors then name.
 */
#include "core/catalog_pictures.h"

#include <set>

#include "core/catalog_error.h"
#include "core/game_context.h"
#include "core/ids.h"
#include "engine/paths.h"

namespace catalog {

void checkSprites(const CardCatalog& cards, const std::string& cardsFile, const Treasure& treasures,
                  const std::string& treasuresFile, const std::vector<std::string>& pictures) {
  const std::set<std::string, std::less<>> known(pictures.begin(), pictures.end());
  auto missing = [&](const std::string& sprite) {
    return "names the picture \"" + sprite + "\", which the picture table does not have";
  };
  for (size_t i = 0; i < cards.entries.size(); ++i) {
    const CardData& c = cards.entries[i];
    if (!known.count(c.sprite)) {
      throw CatalogError(
          cardsFile, "record " + std::to_string(i) + " (" + std::string(cardIdName(c.cardId)) + ")",
          "sprite", missing(c.sprite));
    }
    // A Magic card needs two pictures, its sprite and the one spellPicture() gives; a lack of
    // either is reported under the field "sprite".
    if (c.cardType == CardData::CardType::Magic && !known.count(c.spellPicture())) {
      throw CatalogError(
          cardsFile, "record " + std::to_string(i) + " (" + std::string(cardIdName(c.cardId)) + ")",
          "sprite", missing(c.spellPicture()) + " (the effect's picture without its badge)");
    }
  }
  for (size_t i = 0; i < treasures.entries.size(); ++i) {
    const TreasureStruct& t = treasures.entries[i];
    if (!known.count(t.sprite)) {
      throw CatalogError(
          treasuresFile,
          "record " + std::to_string(i) + " (" + std::string(treasureIdName(t.id)) + ")", "sprite",
          missing(t.sprite));
    }
  }
}

void checkSprites(const Catalogs& catalogs, const std::vector<std::string>& pictures) {
  checkSprites(catalogs.cards, engine::assetPath("data/cards.json"), catalogs.treasures,
               engine::assetPath("data/treasures.json"), pictures);
}

}  // namespace catalog
