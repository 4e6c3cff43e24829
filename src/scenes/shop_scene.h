// "ShopScene": the shop keeper, the offers, the tools, the deck list and the way on.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {

void buildShopScene(engine::Engine& engine);

}  // namespace scenes
