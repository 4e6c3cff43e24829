// Sounds of the between-stage screens: the selection sound and effects on the shared
// sound-effect player, purchase sounds on the music player's output.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace screen_sound {

/// The tile-selection sound of the scene's effect player.
void playSelect(engine::Engine& engine);
/// One-shot `clip` on the scene's effect player.
void playEffect(engine::Engine& engine, const std::string& clip);
/// One-shot `clip` on the music player, so purchases duck with the music.
void playOnMusic(engine::Engine& engine, const std::string& clip);

}  // namespace screen_sound
