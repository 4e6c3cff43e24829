#include "scenes/shop_scene.h"

#include "core/game_context.h"
#include "dialogue/talk_manager.h"
#include "dialogue/talk_scene.h"
#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "scenes/scene_view.h"
#include "screens/shop_screen.h"

namespace scenes {

void buildShopScene(engine::Engine& engine, GameContext& context) {
  addSceneBasics(engine, context, "ショップ", "Shop");
  // The backdrop stands in the world, behind the shop keeper.
  auto& back = engine.createObject("Background");
  auto& backdrop = back.addBehaviour<engine::Sprite>();
  backdrop.picture = "bg.field2";
  backdrop.sortingOrder = -1000;
  backdrop.size = {12.8f * 1.5f, 19.2f * 1.5f};

  TalkManager& keeper = buildTalkObjects(engine, context, shopTalkLayout());
  buildShopScreen(engine, context, &keeper);
}

}  // namespace scenes
