// The gallery's sound section: a button for every track and sound effect, and the sound
// switch.
#pragma once

struct GameContext;

namespace engine {
class GameObject;
}

namespace scenes::gallery {

/// The sound switch keeps its choice in the profile of `context`.
float soundSection(engine::GameObject& content, float width, GameContext& context);

}  // namespace scenes::gallery
