#include "scenes/scenes.h"
#include "play/action_layer.h"

#include <utility>

#include "core/game_context.h"
#include "core/tag_manager.h"
#include "engine/engine.h"
#include "scenes/battle_scene.h"
#include "scenes/end_scene.h"
#include "scenes/gallery.h"
#include "scenes/scene_flow.h"
#include "scenes/scene_view.h"
#include "scenes/shop_scene.h"
#include "scenes/title_scene.h"
#include "services/platform_services.h"

namespace scenes {

namespace {

void buildGallery(engine::Engine& engine, GameContext& context) {
  addSceneBasics(engine, context, "ギャラリー", "Gallery");
  // A development scene opens uncovered, so its first frames already show everything.
  if (auto* fade = engine.find(TagManager::kFadePanelTag)) {
    for (auto* child : fade->children()) child->setActive(false);
  }
  gallery::build(engine, context);
}

}  // namespace

void registerAll(engine::Engine& engine, GameContext& context) {
  installFlow(engine, context);
  // Every decision of the player goes through the action layer (record, replay, bots).
  play::actionLayer(engine);
  // The services' own screens speak the game's language.
  services::platform(engine).language = context.language;
  using Builder = void (*)(engine::Engine&, GameContext&);
  const std::pair<const std::string*, Builder> table[] = {
      {&TagManager::kTitleScene, buildTitleScene},
      {&TagManager::kBattleScene, buildBattleScene},
      {&TagManager::kShopScene, buildShopScene},
      {&TagManager::kEndScene, buildEndScene},
  };
  for (const auto& [name, build] : table) {
    engine.registerScene(*name,
                         [&context, build = build](engine::Engine& e) { build(e, context); });
  }
  engine.registerScene("Gallery", [&context](engine::Engine& e) { buildGallery(e, context); });
  engine.registerScene("Settings",
                       [&context](engine::Engine& e) { buildSettingsScene(e, context); });
}

}  // namespace scenes
