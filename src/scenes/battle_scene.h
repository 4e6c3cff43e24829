// The battle scene: the field and its background, the hero, the battle manager, the readouts,
// the card bar with its slots and the play area, the dialogue and the between-stage panels.
#pragma once

struct GameContext;

namespace engine {
class Engine;
}

namespace scenes {
/// Builds "BattleScene" for the run's current stage.
void buildBattleScene(engine::Engine& engine, GameContext& context);
}  // namespace scenes
