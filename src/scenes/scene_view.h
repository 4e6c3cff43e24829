// What every scene shows before its own content: a camera fitted to the screen, the fade cover
// with its label, and (until a scene has real content) a backdrop with the scene's name.
#pragma once

#include <string>

#include "core/language.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace scenes {

/// The world camera ("Main Camera"), sized so the 12.8 x 19.2 unit field stays in view.
engine::GameObject& addMainCamera(engine::Engine& engine);
/// The fade panel ("FadePanel") with its cover and a label, shown in `language`.
engine::GameObject& addFadePanel(engine::Engine& engine, Language language,
                                 const std::string& labelJp, const std::string& labelEn);

}  // namespace scenes
