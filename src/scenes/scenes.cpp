#include "scenes/scenes.h"

#include "core/global_parameter.h"
#include "core/tag_manager.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "presentation/bgm_manager.h"
#include "presentation/fade_panel.h"
#include "presentation/se_manager.h"
#include "scenes/gallery.h"
#include "scenes/scene_view.h"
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

std::string stageLabel(const char* prefix) {
  return prefix + std::to_string(GlobalParameter::getStageNum());
}

void buildBattle(engine::Engine& engine) {
  addSceneBasics(engine, stageLabel("ステージ "), stageLabel("Stage "));
  addPlaceholderView(engine, "bg.field1", "バトル", "Battle");
}

void buildShop(engine::Engine& engine) {
  addSceneBasics(engine, "ショップ", "Shop");
  addPlaceholderView(engine, "bg.field2", "ショップ", "Shop");
}

void buildEnd(engine::Engine& engine) {
  addSceneBasics(engine, "エンディング", "Ending");
  addPlaceholderView(engine, "bg.universe", "エンディング", "Ending");
}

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
  engine.registerScene(TagManager::BATTLE_SCENE, buildBattle);
  engine.registerScene(TagManager::SHOP_SCENE, buildShop);
  engine.registerScene(TagManager::END_SCENE, buildEnd);
  engine.registerScene("Gallery", buildGallery);
}

}  // namespace scenes
