#include "battle/box_treasure.h"

#include "core/treasure.h"

namespace box_treasure {

// The catalog's rarity draw (lower two rarities, not owned) is being added to Treasure; until
// then no treasure is drawn and the box pays its gold.
std::optional<TreasureId> draw() { return std::nullopt; }

void give(TreasureId id, engine::GameObject&) { Treasure::addPlayerTreasure(id); }

}  // namespace box_treasure
