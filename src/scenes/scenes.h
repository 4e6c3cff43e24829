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
/// The music plays the track of the context's stage; the fade label speaks its language.
void addSceneBasics(engine::Engine& engine, GameContext& context);
/// The same, with the label shown on the fade cover as the scene opens (Japanese, English).
void addSceneBasics(engine::Engine& engine, GameContext& context, const std::string& labelJp,
                    const std::string& labelEn);

/// The context given to registerAll on `engine`, for the builders and behaviours not yet
/// handed theirs; throws std::logic_error when none was.
GameContext& registeredContext(engine::Engine& engine);

/// For the builders not yet handed the context: the context given to registerAll on this
/// engine, else the run of the old static view and the device language.
void addSceneBasics(engine::Engine& engine);
void addSceneBasics(engine::Engine& engine, const std::string& labelJp, const std::string& labelEn);

}  // namespace scenes
