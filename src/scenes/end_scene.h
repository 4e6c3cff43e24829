// "EndScene": the story's close, the team's credits, the cleared run's result, and the way
// back to the title.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {

void buildEndScene(engine::Engine& engine);

}  // namespace scenes
