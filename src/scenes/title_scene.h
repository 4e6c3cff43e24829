// "TitleScene": the title illustration, the main menu, the mode choice, the power-release
// screen and the daily bonus box.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {

void buildTitleScene(engine::Engine& engine);

}  // namespace scenes
