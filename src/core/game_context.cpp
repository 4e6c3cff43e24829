#include "core/game_context.h"

#include <memory>
#include <stdexcept>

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

SceneFlow& GameContext::sceneFlow() const {
  if (!flow) throw std::logic_error("no scene flow is installed in this game's context");
  return *flow;
}
