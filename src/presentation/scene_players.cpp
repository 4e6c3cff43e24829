/*
 * Looks up the engine's single ScenePlayers, adding it when absent, while the music comes from
 * BgmManager's handover record and may be null.
 */
#include "presentation/scene_players.h"

#include <memory>

#include "presentation/bgm_manager.h"

ScenePlayers& ScenePlayers::of(engine::Engine& engine) {
  if (auto* players = engine.getSystem<ScenePlayers>()) return *players;
  return engine.addSystem(std::make_unique<ScenePlayers>());
}

BgmManager* ScenePlayers::music(engine::Engine& engine) {
  return BgmManager::handover(engine).playing.get();
}
