// The treasure catalog (data/treasures.json), the random draws of the box, the shop and the
// boss reward, and the treasures' pickup effects. Records are compared by identity: the lists
// hold pointers into `treasureList`, which stays unchanged once the catalog is built.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalog_scope.h"
#include "core/ids.h"
#include "core/treasure_record.h"
#include "engine/random.h"
#include "rules/treasure_effects.h"

class Treasure {
 public:
  using TreasureId = ::TreasureId;

  Treasure() = default;
  /// A catalog of exactly these records (tests build small catalogs this way). Throws
  /// CatalogError for a treasure without an effect or beyond an effect's range, or an id with
  /// two records: such a catalog would hold a treasure that silently does nothing.
  explicit Treasure(std::vector<TreasureStruct> records);

  /// Reads and checks a treasure file; throws CatalogError naming the file, record and field.
  static Treasure fromFile(const std::string& path, CatalogScope scope = CatalogScope::Complete);
  /// The same from JSON text; `sourceName` stands for the file in error messages.
  static Treasure fromJson(std::string_view text, const std::string& sourceName,
                           CatalogScope scope = CatalogScope::Complete);

  /// The first record with this id, or nullptr after logging "catalog: no treasure <Name>".
  const TreasureStruct* getTreasureStruct(TreasureId id) const;
  /// The first record with this id, or nullptr (no log).
  const TreasureStruct* findTreasure(TreasureId id) const;

  // The draws, from the treasures the run does not own (`owned`).
  /// Up to `num` different unowned treasures in random order; without Rank3 ones when
  /// `withoutRank3` (the shop).
  std::vector<const TreasureStruct*> drawUnowned(int num, bool withoutRank3,
                                                 const std::vector<TreasureId>& owned,
                                                 engine::Random& random) const;
  /// Every unowned treasure of `rank`, in random order.
  std::vector<const TreasureStruct*> unownedOfRank(TreasureStruct::Rank rank,
                                                   const std::vector<TreasureId>& owned,
                                                   engine::Random& random) const;
  /// At most `num` unowned treasures of `rank`, in random order (the boss reward asks Rank3, 3).
  std::vector<const TreasureStruct*> drawUnownedOfRank(TreasureStruct::Rank rank, int num,
                                                       const std::vector<TreasureId>& owned,
                                                       engine::Random& random) const;
  /// `num` unowned Rank1 (85 %) or Rank2 (15 %) treasures, the remaining kind once one runs out;
  /// empty when both have run out (the box then pays gold). Throws std::out_of_range when more
  /// are asked than remain.
  std::vector<const TreasureStruct*> drawUnownedByRarity(int num,
                                                         const std::vector<TreasureId>& owned,
                                                         engine::Random& random) const;
  /// The same with the draw of each take given (x in 0..99), for tests.
  std::vector<const TreasureStruct*> drawUnownedByRarity(const std::vector<int>& draws,
                                                         const std::vector<TreasureId>& owned,
                                                         engine::Random& random) const;

  /// Every record of the catalog (owned here).
  std::vector<TreasureStruct> treasureList;
};

namespace rules {

/// The effects of the distinct treasures in `owned`, each read from `catalog`.
TreasureEffects sumEffects(const Treasure& catalog, const std::vector<TreasureId>& owned);

}  // namespace rules
