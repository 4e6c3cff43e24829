#include "battle/box_treasure.h"

#include "core/treasure.h"
#include "engine/render/sprite.h"

namespace box_treasure {

std::optional<TreasureId> draw(const Treasure& catalog) {
  const auto list = catalog.getTreasureDontHaveByRarity(1);
  if (list.empty()) return std::nullopt;
  return list.front()->id;
}

void give(const Treasure& catalog, TreasureId id, engine::GameObject& pop) {
  Treasure::addPlayerTreasure(id);
  const TreasureStruct* record = catalog.getTreasureStruct(id);
  auto* sprite = pop.getBehaviour<engine::Sprite>();
  if (record && sprite) sprite->setPicture(record->sprite);
}

}  // namespace box_treasure
