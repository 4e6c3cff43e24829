// "ShopScene": the shop keeper, the offers, the tools, the deck list and the way on.
#pragma once

struct GameContext;

namespace engine {
class Engine;
}

namespace scenes {

void buildShopScene(engine::Engine& engine, GameContext& context);

}  // namespace scenes
