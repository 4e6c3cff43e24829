// The game's scenes, registered by name in one table.
#pragma once

#include <string>

struct GameContext;

namespace engine {
class Engine;
}

namespace scenes {

/// Registers TitleScene, BattleScene, ShopScene and EndScene (and the development scenes).
void registerAll(engine::Engine& engine, GameContext& context);

/// The objects every scene holds: "Main Camera", "FadePanel", "BGMManager" and "SEManager".
void addSceneBasics(engine::Engine& engine);
/// The same, with the label shown on the fade cover as the scene opens (Japanese, English).
void addSceneBasics(engine::Engine& engine, const std::string& labelJp, const std::string& labelEn);

}  // namespace scenes
