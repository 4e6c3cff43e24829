// The game's scenes, registered by name in one table.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {

/// Registers TitleScene, BattleScene, ShopScene and EndScene (and the development scenes).
void registerAll(engine::Engine& engine);

/// The objects every scene holds: "FadePanel", "BGMManager" and "SEManager".
void addSceneBasics(engine::Engine& engine);

}  // namespace scenes
