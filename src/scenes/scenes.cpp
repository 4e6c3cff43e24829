#include "scenes/scenes.h"

#include "core/game_manager.h"
#include "core/tag_manager.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "presentation/bgm_manager.h"
#include "presentation/fade_panel.h"
#include "presentation/se_manager.h"

namespace scenes {

void addSceneBasics(engine::Engine& engine) {
  auto& fade = engine.createObject("FadePanel");
  fade.setTag(TagManager::FADE_PANEL_TAG);
  auto& cover = engine.createObject("FadeCover", &fade);
  cover.addBehaviour<engine::Graphic>().setColor(engine::Color::black());
  auto& panel = fade.addBehaviour<FadePanel>();
  panel.fadePanelObj = cover;

  auto& bgm = engine.createObject("BGMManager");
  bgm.setTag(TagManager::BGM_MANAGER_TAG);
  bgm.addBehaviour<BGMManager>();

  auto& se = engine.createObject("SEManager");
  se.setTag(TagManager::SE_MANAGER_TAG);
  se.addBehaviour<SEManager>();
}

namespace {

void buildTitle(engine::Engine& engine) {
  addSceneBasics(engine);
  auto& manager = engine.createObject("GameManager");
  manager.addBehaviour<GameManager>();
}

void buildBattle(engine::Engine& engine) { addSceneBasics(engine); }
void buildShop(engine::Engine& engine) { addSceneBasics(engine); }
void buildEnd(engine::Engine& engine) { addSceneBasics(engine); }

}  // namespace

void registerAll(engine::Engine& engine) {
  engine.registerScene(TagManager::TITLE_SCENE, buildTitle);
  engine.registerScene(TagManager::BATTLE_SCENE, buildBattle);
  engine.registerScene(TagManager::SHOP_SCENE, buildShop);
  engine.registerScene(TagManager::END_SCENE, buildEnd);
}

}  // namespace scenes
