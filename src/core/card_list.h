// The card catalog: every CardData record, looked up by id, and the random offers of the shop
// and the result screen. Records are compared by identity: the lists hold pointers into
// `cardList`, which stays unchanged once the catalog is built.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/card_data.h"
#include "core/catalog_scope.h"

class CardList {
 public:
  CardList() = default;
  /// A catalog of exactly these records (tests build small catalogs this way). Throws
  /// CatalogError for an id with two records or an upgrade into a card it lacks or round a loop.
  explicit CardList(std::vector<CardData> records);

  /// Reads and checks a card file; throws CatalogError naming the file, record and field.
  static CardList fromFile(const std::string& path, CatalogScope scope = CatalogScope::Complete);
  /// The same from JSON text; `sourceName` stands for the file in error messages.
  static CardList fromJson(std::string_view text, const std::string& sourceName,
                           CatalogScope scope = CatalogScope::Complete);

  /// The first record with this id, or nullptr after logging "catalog: no card <NAME>".
  const CardData* getCardData(CardId cardId) const;
  /// Up to `num` different offerable records in random order (the shop asks for 3).
  std::vector<const CardData*> drawOffers(int num, engine::Random& random) const;
  /// `num` different offerable records, each of a rarity drawn for `stage`.
  /// Throws std::out_of_range when a drawn rank has run out of records.
  std::vector<const CardData*> drawOffersByRarity(int num, int stage, engine::Random& random) const;
  /// All offerable records of `rank`, in random order.
  std::vector<const CardData*> offersOfRank(CardData::Rank rank, engine::Random& random) const;
  /// Removes the never-offered records (hero, starters, boxes, bosses, Heal1) from `list`.
  void removeSpecialCards(std::vector<const CardData*>& list) const;

  /// The records never offered in shops or rewards, in removal order.
  static const std::vector<CardId>& specialCards();

  /// Every record of the catalog (owned here).
  std::vector<CardData> cardList;
};
