// The gallery's sound section: a button for every track and sound effect, and the sound
// switch.
#pragma once

namespace engine {
class GameObject;
}

namespace scenes::gallery {

float soundSection(engine::GameObject& content, float width);

}  // namespace scenes::gallery
