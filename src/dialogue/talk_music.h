// The music calls of the dialogue: the story conversations stop the battle music and start it
// again when the boss fight begins. They go to the music that plays.
#pragma once

namespace engine {
class Engine;
}

namespace talk_music {

/// Stops the music player.
void stopBgm(engine::Engine& engine);
/// Plays the music player's current clip from its start.
void startBgm(engine::Engine& engine);

}  // namespace talk_music
