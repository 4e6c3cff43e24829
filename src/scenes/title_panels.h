// The title scene's larger pieces: the illustration and the daily bonus pop-up.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

struct GameContext;
class TitleTreasurePanel;

namespace scenes {

/// The title picture: the game's name over the hero and the two guides; returns its root.
engine::GameObject& buildTitleIllustration(const GameContext& context, engine::GameObject& canvas);
/// The daily bonus behaviour and its pop-up (hidden); the box button is the main panel's.
TitleTreasurePanel& buildDailyBonus(engine::Engine& engine, GameContext& context, int sortingOrder);

}  // namespace scenes
