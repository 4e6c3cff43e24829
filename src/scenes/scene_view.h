// What every scene shows before its own content: a camera fitted to the screen, the fade cover
// with its label, the music object and the effect player.
#pragma once

#include <string>

#include "core/language.h"

struct GameContext;
class SeManager;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace scenes {

/// The world camera ("Main Camera"), sized so the 12.8 x 19.2 unit field stays in view.
engine::GameObject& addMainCamera(engine::Engine& engine);
/// The fade panel ("FadePanel") with its cover and a label, shown in `language`; the scene's
/// ScenePlayers hold it.
engine::GameObject& addFadePanel(engine::Engine& engine, Language language,
                                 const std::string& labelJp, const std::string& labelEn);

/// The scene's sound player, for the builder to hand to the objects that play sounds.
struct SceneBasics {
  SeManager& sounds;
};

/// The objects every scene holds: "Main Camera", "FadePanel", "BgmManager" and "SeManager"
/// (the effect player and the fade handed to the engine's ScenePlayers).
/// The music plays the track of the context's stage; the fade label speaks its language.
SceneBasics addSceneBasics(engine::Engine& engine, GameContext& context);
/// The same, with the label shown on the fade cover as the scene opens (Japanese, English).
SceneBasics addSceneBasics(engine::Engine& engine, GameContext& context, const std::string& labelJp,
                           const std::string& labelEn);

}  // namespace scenes
