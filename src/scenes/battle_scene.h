// The battle scene: the field and its background, the hero, the battle manager, the readouts,
// the card bar with its slots and the play area, the dialogue and the between-stage panels.
#pragma once

class BattleGameManager;
class DeckControl;
class PlayerUnit;
struct GameContext;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace scenes {

/// The parts of a built battle scene that its callers reach.
struct BattleSceneView {
  PlayerUnit& hero;
  DeckControl& deck;
  BattleGameManager& manager;
  /// The energy readout in the card bar.
  engine::GameObject& energy;
  /// The circle shown while a range magic card is dragged.
  engine::GameObject& rangeCircle;
};

/// Builds "BattleScene" for the run's current stage.
BattleSceneView buildBattleSceneView(engine::Engine& engine, GameContext& context);
/// The same, starting the battle's record first (its rematch start and its ring of hits): what
/// the scene table builds.
BattleSceneView buildBattleScene(engine::Engine& engine, GameContext& context);

}  // namespace scenes
