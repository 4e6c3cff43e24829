#include "scenes/scenes.h"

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

void buildGallery(engine::Engine& engine) {
  addSceneBasics(engine, "ギャラリー", "Gallery");
  // A development scene opens uncovered, so its first frames already show everything.
  if (auto* fade = engine.find(TagManager::FADE_PANEL_TAG)) {
    for (auto* child : fade->children()) child->setActive(false);
  }
  gallery::build(engine);
}

}  // namespace

void registerAll(engine::Engine& engine) {
  engine.registerScene(TagManager::TITLE_SCENE, buildTitleScene);
  engine.registerScene(TagManager::BATTLE_SCENE, buildBattleScene);
  engine.registerScene(TagManager::SHOP_SCENE, buildShopScene);
  engine.registerScene(TagManager::END_SCENE, buildEndScene);
  engine.registerScene("Gallery", buildGallery);
}

}  // namespace scenes
