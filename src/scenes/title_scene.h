// "TitleScene": the title illustration, the main menu, the mode choice, the power-release
// screen and the daily bonus box.
#pragma once

struct GameContext;
class RubyPanel;
class TitleMenu;
class TitleTreasurePanel;

namespace engine {
class Engine;
}

namespace scenes {

/// The pieces of the title screen a scene or a test works with.
struct TitleView {
  TitleMenu& menu;
  RubyPanel& powerRelease;
  TitleTreasurePanel& dailyBonus;
};

/// The title's canvas: illustration, main menu, mode choice, power release and daily bonus.
TitleView buildTitleScreen(engine::Engine& engine, GameContext& context);

void buildTitleScene(engine::Engine& engine, GameContext& context);
/// A development scene (--scene Settings): the title with its settings panel open.
void buildSettingsScene(engine::Engine& engine, GameContext& context);

}  // namespace scenes
