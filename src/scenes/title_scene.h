// "TitleScene": the title illustration, the main menu, the mode choice, the power-release
// screen and the daily bonus box.
#pragma once

struct GameContext;

namespace engine {
class Engine;
}

namespace scenes {

void buildTitleScene(engine::Engine& engine, GameContext& context);

}  // namespace scenes
