#include "scenes/scenes.h"

#include <utility>

#include "core/global_parameter.h"
#include "core/tag_manager.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "presentation/bgm_manager.h"
#include "presentation/fade_panel.h"
#include "presentation/se_manager.h"
#include "scenes/battle_scene.h"
#include "scenes/end_scene.h"
#include "scenes/gallery.h"
#include "scenes/scene_view.h"
#include "scenes/shop_scene.h"
#include "scenes/title_scene.h"

namespace scenes {

void addSceneBasics(engine::Engine& engine) { addSceneBasics(engine, "", ""); }

void addSceneBasics(engine::Engine& engine, const std::string& labelJp,
                    const std::string& labelEn) {
  addMainCamera(engine);
  addFadePanel(engine, labelJp, labelEn);

  auto& bgm = engine.createObject("BGMManager");
  bgm.setTag(TagManager::BGM_MANAGER_TAG);
  bgm.addBehaviour<BGMManager>();

  auto& se = engine.createObject("SEManager");
  se.setTag(TagManager::SE_MANAGER_TAG);
  se.addBehaviour<SEManager>();
}

namespace {

void buildGallery(engine::Engine& engine, GameContext& context) {
  (void)context;
  addSceneBasics(engine, "ギャラリー", "Gallery");
  // A development scene opens uncovered, so its first frames already show everything.
  if (auto* fade = engine.find(TagManager::FADE_PANEL_TAG)) {
    for (auto* child : fade->children()) child->setActive(false);
  }
  gallery::build(engine);
}

}  // namespace

void registerAll(engine::Engine& engine, GameContext& context) {
  using Builder = void (*)(engine::Engine&, GameContext&);
  const std::pair<const std::string*, Builder> table[] = {
      {&TagManager::TITLE_SCENE, buildTitleScene}, {&TagManager::BATTLE_SCENE, buildBattleScene},
      {&TagManager::SHOP_SCENE, buildShopScene},   {&TagManager::END_SCENE, buildEndScene},
  };
  for (const auto& [name, build] : table) {
    engine.registerScene(*name, [&context, build = build](engine::Engine& e) { build(e, context); });
  }
  engine.registerScene("Gallery", [&context](engine::Engine& e) { buildGallery(e, context); });
}

}  // namespace scenes
