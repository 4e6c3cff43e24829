// "EndScene": the story's close, the team's credits, the cleared run's result, and the way
// back to the title.
#pragma once

struct GameContext;

namespace engine {
class Engine;
}

namespace scenes {

void buildEndScene(engine::Engine& engine, GameContext& context);

}  // namespace scenes
