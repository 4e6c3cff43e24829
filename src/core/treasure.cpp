/*
 * Holds the treasure records, finds them by id and draws random ones that a run does not own yet.
 * The rank and rarity draws are all built on drawUnowned, which removes owned records from a pool
 * of pointers and takes from the rest at random. Those pointers lead into the catalog's own list,
 * so results are valid only while that catalog lives and its list is unchanged. The effects of
 * owned treasures are summed separately, through the lookup that does not log.
 */
#include "core/treasure.h"

#include <algorithm>
#include <memory>

#include "core/catalog_treasures.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/random.h"

Treasure::Treasure(std::vector<TreasureStruct> records) : treasureList(std::move(records)) {
  // Checks the member, because the parameter has already been moved from. Catalogs read from a
  // file or text pass through here too, after the parser's own checks.
  catalog::checkTreasures(treasureList, "a treasure catalog built in code");
}

Treasure Treasure::fromFile(const std::string& path, CatalogScope scope) {
  return Treasure(catalog::parseTreasures(catalog::readCatalogFile(path), path, scope));
}

Treasure Treasure::fromJson(std::string_view text, const std::string& sourceName,
                            CatalogScope scope) {
  return Treasure(catalog::parseTreasures(text, sourceName, scope));
}

const TreasureStruct* Treasure::getTreasureStruct(TreasureId id) const {
  for (const TreasureStruct& record : treasureList) {
    if (record.id == id) return &record;
  }
  const std::string_view name = treasureIdName(id);
  // An id without a name is shown as its number, so the log still tells which one was asked for.
  const std::string shown = name == "?" ? std::to_string(static_cast<int>(id)) : std::string(name);
  engine::logError("catalog: no treasure " + shown);
  return nullptr;
}

const TreasureStruct* Treasure::findTreasure(TreasureId id) const {
  for (const TreasureStruct& record : treasureList) {
    if (record.id == id) return &record;
  }
  return nullptr;
}

std::vector<const TreasureStruct*> Treasure::drawUnowned(int num, bool withoutRank3,
                                                         const std::vector<TreasureId>& owned,
                                                         engine::Random& random) const {
  std::vector<const TreasureStruct*> pool;
  pool.reserve(treasureList.size());
  for (const TreasureStruct& record : treasureList) pool.push_back(&record);
  for (TreasureId id : owned) {
    const TreasureStruct* record = getTreasureStruct(id);
    // An id owned twice is no longer in the pool the second time and is skipped. An id without a
    // record gives null, which the pool never holds; the lookup has logged it by then.
    auto found = std::find(pool.begin(), pool.end(), record);
    if (record && found != pool.end()) pool.erase(found);
  }
  if (withoutRank3) {
    // Runs backwards, since erasing shifts only the entries behind i, which have been looked at
    // already.
    for (size_t i = pool.size(); i-- > 0;) {
      if (pool[i]->rank == TreasureStruct::Rank::Rank3) pool.erase(pool.begin() + i);
    }
  }
  std::vector<const TreasureStruct*> result;
  // A num of zero or less gives an empty list, and a num larger than the pool gives the whole
  // pool.
  for (int i = 0; i < num && !pool.empty(); ++i) {
    result.push_back(engine::takeAtRandom(pool, random));
  }
  return result;
}

std::vector<const TreasureStruct*> Treasure::unownedOfRank(TreasureStruct::Rank rank,
                                                           const std::vector<TreasureId>& owned,
                                                           engine::Random& random) const {
  std::vector<const TreasureStruct*> result;
  // Asks for as many as there are ids, so the whole pool comes back shuffled and the filter keeps
  // that order. Random numbers are therefore also spent on treasures of other ranks.
  for (const TreasureStruct* record : drawUnowned(kTreasureIdCount, false, owned, random)) {
    if (record->rank == rank) result.push_back(record);
  }
  return result;
}

std::vector<const TreasureStruct*> Treasure::drawUnownedOfRank(TreasureStruct::Rank rank, int num,
                                                               const std::vector<TreasureId>& owned,
                                                               engine::Random& random) const {
  std::vector<const TreasureStruct*> result = unownedOfRank(rank, owned, random);
  // Drops random entries until num are left: with five unowned and num 3, two go. A negative num
  // counts as 0; otherwise the loop would go on taking from an empty list.
  while (static_cast<int>(result.size()) > std::max(num, 0)) {
    engine::takeAtRandom(result, random);
  }
  return result;
}

std::vector<const TreasureStruct*> Treasure::drawUnownedByRarity(
    int num, const std::vector<TreasureId>& owned, engine::Random& random) const {
  std::vector<int> draws;
  // All rarity draws are made before the lists are shuffled. Changing that order would change what
  // a given random sequence yields.
  for (int i = 0; i < num; ++i) draws.push_back(random.range(0, 100));
  return drawUnownedByRarity(draws, owned, random);
}

std::vector<const TreasureStruct*> Treasure::drawUnownedByRarity(
    const std::vector<int>& draws, const std::vector<TreasureId>& owned,
    engine::Random& random) const {
  std::vector<const TreasureStruct*> lower =
      unownedOfRank(TreasureStruct::Rank::Rank1, owned, random);
  std::vector<const TreasureStruct*> higher =
      unownedOfRank(TreasureStruct::Rank::Rank2, owned, random);
  std::vector<const TreasureStruct*> result;
  if (lower.empty() && higher.empty()) return result;
  for (int x : draws) {
    // Must be a reference, so that each take shrinks the real list and no treasure comes twice. A
    // draw of 84 takes Rank1 and 85 takes Rank2; once Rank1 is used up, 20 takes Rank2 as well,
    // and once Rank2 is used up, 90 takes Rank1.
    std::vector<const TreasureStruct*>& from = (!lower.empty() && x < 85) ? lower
                                               : !higher.empty()          ? higher
                                                                          : lower;
    result.push_back(engine::takeAtRandom(from, random));
  }
  return result;
}

namespace rules {

TreasureEffects sumEffects(const Treasure& catalog, const std::vector<TreasureId>& owned) {
  TreasureEffects sum;
  // A treasure counts once however often it is owned; its pickup effect is applied per pickup.
  std::vector<TreasureId> seen;
  for (TreasureId id : owned) {
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(id);
    // An owned id that the catalog does not hold adds nothing.
    if (const TreasureStruct* record = catalog.findTreasure(id)) sum += record->effects;
  }
  return sum;
}

}  // namespace rules
