/*
 * Draws a treasure the run lacks for a broken box, then hands it over and shows its picture.
 */
#include "battle/box_treasure.h"

#include "core/run_state.h"
#include "core/treasure.h"
#include "engine/render/sprite.h"

namespace box_treasure {

std::optional<TreasureId> draw(const Treasure& catalog, const std::vector<TreasureId>& owned,
                               engine::Random& random) {
  const auto list = catalog.drawUnownedByRarity(1, owned, random);
  if (list.empty()) return std::nullopt;
  return list.front()->id;
}

// The treasure is granted first and regardless; a missing record or sprite only leaves the
// pop-up's picture unchanged.
void give(RunState& run, const Treasure& catalog, TreasureId id, engine::GameObject& pop) {
  run.addTreasure(id);
  const TreasureStruct* record = catalog.getTreasureStruct(id);
  auto* sprite = pop.getBehaviour<engine::Sprite>();
  if (record && sprite) sprite->setPicture(record->sprite);
}

}  // namespace box_treasure
