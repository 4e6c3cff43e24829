/*
 * Holds the card records and draws random offers from them. Each draw builds a fresh list of
 * pointers into cardList, drops the special records, then takes records out one by one, so no
 * record comes twice in a result. Returned pointers stay valid only while this catalog lives and
 * its vector is unchanged.
 */
#include "core/card_list.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/catalog_cards.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/random.h"

// The check is Partial even after fromFile or fromJson, whose parseCards has already checked the
// records at the requested scope.
CardList::CardList(std::vector<CardData> records) : cardList(std::move(records)) {
  catalog::checkCards(cardList, "a card catalog built in code", CatalogScope::Partial);
}

CardList CardList::fromFile(const std::string& path, CatalogScope scope) {
  return CardList(catalog::parseCards(catalog::readCatalogFile(path), path, scope));
}

CardList CardList::fromJson(std::string_view text, const std::string& sourceName,
                            CatalogScope scope) {
  return CardList(catalog::parseCards(text, sourceName, scope));
}

const CardData* CardList::getCardData(CardId cardId) const {
  for (const CardData& record : cardList) {
    if (record.cardId == cardId) return &record;
  }
  const std::string_view name = cardIdName(cardId);
  const std::string shown =
      name == "?" ? std::to_string(static_cast<int>(cardId)) : std::string(name);
  engine::logError("catalog: no card " + shown);
  return nullptr;
}

const std::vector<CardId>& CardList::specialCards() { return CardData::specialCards(); }

void CardList::removeSpecialCards(std::vector<const CardData*>& list) const {
  for (CardId id : specialCards()) {
    const CardData* record = getCardData(id);
    // Compares addresses, so `list` must point into this catalog's own cardList. An id without a
    // record gives nullptr, is logged by getCardData and removes nothing.
    auto found = std::find(list.begin(), list.end(), record);
    if (record && found != list.end()) list.erase(found);
  }
}

std::vector<const CardData*> CardList::drawOffers(int num, engine::Random& random) const {
  std::vector<const CardData*> pool;
  pool.reserve(cardList.size());
  for (const CardData& record : cardList) pool.push_back(&record);
  removeSpecialCards(pool);
  std::vector<const CardData*> result;
  for (int i = 0; i < num && !pool.empty(); ++i) {
    result.push_back(engine::takeAtRandom(pool, random));
  }
  return result;
}

std::vector<const CardData*> CardList::offersOfRank(CardData::Rank rank,
                                                    engine::Random& random) const {
  std::vector<const CardData*> result;
  // Asking for as many as the whole catalog holds empties the pool, which makes this a shuffle of
  // everything offerable.
  for (const CardData* record : drawOffers(static_cast<int>(cardList.size()), random)) {
    if (record->rank == rank) result.push_back(record);
  }
  return result;
}

std::vector<const CardData*> CardList::drawOffersByRarity(int num, int stage,
                                                          engine::Random& random) const {
  std::vector<std::vector<const CardData*>> byRank;
  for (CardData::Rank rank : {CardData::Rank::Rank1, CardData::Rank::Rank2, CardData::Rank::Rank3,
                              CardData::Rank::Rank4}) {
    // Pushed in enum order, because the rank's number is used below as the index.
    byRank.push_back(offersOfRank(rank, random));
  }
  std::vector<const CardData*> result;
  for (int i = 0; i < num; ++i) {
    const CardData::Rank rank = CardData::getRandomRank(stage, random);
    result.push_back(engine::takeAtRandom(byRank[static_cast<size_t>(rank)], random));
  }
  return result;
}
