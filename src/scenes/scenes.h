// The game's scenes, registered by name in one table.
#pragma once

struct GameContext;

namespace engine {
class Engine;
}

namespace scenes {

/// Registers TitleScene, BattleScene, ShopScene and EndScene (and the development scenes), and
/// installs the scene flow on the engine and in `context`.
void registerAll(engine::Engine& engine, GameContext& context);

}  // namespace scenes
