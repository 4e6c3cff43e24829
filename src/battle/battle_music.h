// The battle's music cues, sent to the music that plays.
#pragma once

namespace engine {
class Engine;
}

namespace battle_music {
/// Stops the music player at once (story talks, the hero's fall, the last boss's fall).
void stop(engine::Engine& engine);
/// The fanfare of a won boss stage.
void fanfare1(engine::Engine& engine);
/// The fanfare of the last stage.
void fanfare2(engine::Engine& engine);
/// The game-over track.
void gameOver(engine::Engine& engine);
}  // namespace battle_music
