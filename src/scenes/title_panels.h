// The title scene's larger pieces: the illustration, the power-release screen and the daily
// bonus pop-up.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

struct GameContext;
class RubyPanel;
class TitleTreasurePanel;

namespace scenes {

/// The title picture: the game's name over the hero and the two guides; returns its root.
engine::GameObject& buildTitleIllustration(const GameContext& context, engine::GameObject& canvas);
/// The power-release screen on its own canvas, hidden.
RubyPanel& buildRubyPanel(engine::Engine& engine, GameContext& context, int sortingOrder);
/// The daily bonus behaviour and its pop-up (hidden); the box button is the main panel's.
TitleTreasurePanel& buildDailyBonus(engine::Engine& engine, GameContext& context, int sortingOrder);

}  // namespace scenes
