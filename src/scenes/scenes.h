// The game's scenes, registered by name in one table.
#pragma once

// The scene builders still reach addSceneBasics through this header; new code includes
// scene_view.h, so that no builder includes the table that includes it.
#include "scenes/scene_view.h"

struct GameContext;

namespace engine {
class Engine;
}

namespace scenes {

/// Registers TitleScene, BattleScene, ShopScene and EndScene (and the development scenes), and
/// links `context` to the engine (registeredContext).
void registerAll(engine::Engine& engine, GameContext& context);

}  // namespace scenes
