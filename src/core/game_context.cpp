/*
 * Loads the game's catalogs and hands out the installed scene flow, checking for null first.
 */
#include "core/game_context.h"

#include <memory>
#include <stdexcept>

#include "engine/paths.h"

Catalogs Catalogs::load() {
  // The initialisers match the members of Catalogs by position, so both must keep one order.
  return Catalogs{CardCatalog::fromFile(engine::assetPath("data/cards.json")),
                  Treasure::fromFile(engine::assetPath("data/treasures.json")), StageTable(),
                  TalkScript::fromFile(engine::assetPath("data/script.json")),
                  Ladder::fromFile(engine::assetPath("data/ladder.json"))};
}

SceneFlow& GameContext::sceneFlow() const {
  if (!flow) throw std::logic_error("no scene flow is installed in this game's context");
  return *flow;
}
