#include "core/game_context.h"

#include <memory>

#include "engine/paths.h"

Catalogs Catalogs::load() {
  return Catalogs{CardList::fromFile(engine::assetPath("data/cards.json")),
                  Treasure::fromFile(engine::assetPath("data/treasures.json")), StageTable()};
}

const Catalogs& Catalogs::shared() {
  // Built on first use and kept for the process; a failed load throws and is retried next call.
  static std::unique_ptr<const Catalogs> catalogs;
  if (!catalogs) catalogs = std::make_unique<const Catalogs>(load());
  return *catalogs;
}
