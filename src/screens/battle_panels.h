// The between-stage panels of the battle scene: the result panel, the game-over panel, the
// deck icon with its list, and the owned-treasure strip with its pop-up. The battle manager
// shows the two panels when the battle is decided.
#pragma once

#include <functional>

struct GameContext;
class GameOverPanel;
class ResultPanel;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

struct BattlePanels {
  engine::GameObject* resultPanel = nullptr;
  engine::GameObject* gameoverPanel = nullptr;
};

/// Builds the panels (both hidden) and the deck and treasure controls; call while building
/// the battle scene. `healHero` heals the hero on the field (the stage-clear heal).
BattlePanels buildBattlePanels(engine::Engine& engine, GameContext& context,
                               std::function<void(int)> healHero);

/// The result panel alone on a canvas of `sortingOrder`, hidden.
ResultPanel& buildResultPanel(engine::Engine& engine, GameContext& context, int sortingOrder,
                              std::function<void(int)> healHero);
/// The game-over panel alone on a canvas of `sortingOrder`, hidden.
GameOverPanel& buildGameOverPanel(engine::Engine& engine, GameContext& context, int sortingOrder);
/// The owned-treasure strip and its pop-up.
void buildTreasureStrip(engine::Engine& engine, GameContext& context, int sortingOrder);
