#include "core/game_context.h"

#include "engine/paths.h"

Catalogs Catalogs::load() {
  return Catalogs{CardList::fromFile(engine::assetPath("data/cards.json")),
                  Treasure::fromFile(engine::assetPath("data/treasures.json")), StageTable()};
}
