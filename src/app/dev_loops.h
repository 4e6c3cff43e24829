// Development scenes for scripts/crash-safety.sh, reached only by --scene, never by play: each
// frame is one of the game's durable writes, so a kill -9 at a random moment lands inside one.
#pragma once

struct GameContext;
namespace engine {
class Engine;
class SqliteStore;
}  // namespace engine

namespace app {

/// Every frame a profile save (a read-modify-write each of the play count and the rubies).
inline constexpr const char* kSaveLoopScene = "DevSaveLoop";
/// Every frame a run's start or end through the game's own writes, from what the store holds:
/// a new run (giving up a suspended one), then a game over (lost or cleared) or a suspension,
/// each row with a long action log so that kills land inside the history write too.
inline constexpr const char* kRunEndLoopScene = "DevRunEndLoop";

/// Registers both scenes on `engine`.
void registerDevLoops(engine::Engine& engine, GameContext& context, engine::SqliteStore& store);

}  // namespace app
