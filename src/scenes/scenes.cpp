#include "scenes/scenes.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/game_context.h"
#include "core/global_parameter.h"
#include "core/tag_manager.h"
#include "engine/device.h"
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
#include "services/platform_services.h"

namespace scenes {

namespace {

// The context registerAll was given, so that builders not yet handed it still reach it.
struct SceneContext : engine::System {
  GameContext* context = nullptr;
};

void addBasics(engine::Engine& engine, const RunState& run, Language language,
               const std::string& labelJp, const std::string& labelEn) {
  addMainCamera(engine);
  addFadePanel(engine, language, labelJp, labelEn);

  auto& bgm = engine.createObject("BGMManager");
  bgm.setTag(TagManager::BGM_MANAGER_TAG);
  bgm.addBehaviour<BGMManager>(run);

  auto& se = engine.createObject("SEManager");
  se.setTag(TagManager::SE_MANAGER_TAG);
  se.addBehaviour<SEManager>();
}

void buildGallery(engine::Engine& engine, GameContext& context) {
  addSceneBasics(engine, context, "ギャラリー", "Gallery");
  // A development scene opens uncovered, so its first frames already show everything.
  if (auto* fade = engine.find(TagManager::FADE_PANEL_TAG)) {
    for (auto* child : fade->children()) child->setActive(false);
  }
  gallery::build(engine, context);
}

}  // namespace

GameContext& registeredContext(engine::Engine& engine) {
  auto* linked = engine.getSystem<SceneContext>();
  if (!linked) throw std::logic_error("no game context is registered with this engine's scenes");
  return *linked->context;
}

void addSceneBasics(engine::Engine& engine, GameContext& context) {
  addSceneBasics(engine, context, "", "");
}

void addSceneBasics(engine::Engine& engine, GameContext& context, const std::string& labelJp,
                    const std::string& labelEn) {
  addBasics(engine, context.run, context.language, labelJp, labelEn);
}

void addSceneBasics(engine::Engine& engine) { addSceneBasics(engine, "", ""); }

void addSceneBasics(engine::Engine& engine, const std::string& labelJp,
                    const std::string& labelEn) {
  if (auto* linked = engine.getSystem<SceneContext>()) {
    addSceneBasics(engine, *linked->context, labelJp, labelEn);
    return;
  }
  addBasics(engine, GlobalParameter::run(),
            engine::device::isJapanese() ? Language::Japanese : Language::English, labelJp,
            labelEn);
}

void registerAll(engine::Engine& engine, GameContext& context) {
  auto* linked = engine.getSystem<SceneContext>();
  if (!linked) linked = &engine.addSystem(std::make_unique<SceneContext>());
  linked->context = &context;
  // The services' own screens speak the game's language.
  services::platform(engine).language = context.language;
  using Builder = void (*)(engine::Engine&, GameContext&);
  const std::pair<const std::string*, Builder> table[] = {
      {&TagManager::TITLE_SCENE, buildTitleScene},
      {&TagManager::BATTLE_SCENE, buildBattleScene},
      {&TagManager::SHOP_SCENE, buildShopScene},
      {&TagManager::END_SCENE, buildEndScene},
  };
  for (const auto& [name, build] : table) {
    engine.registerScene(*name,
                         [&context, build = build](engine::Engine& e) { build(e, context); });
  }
  engine.registerScene("Gallery", [&context](engine::Engine& e) { buildGallery(e, context); });
}

}  // namespace scenes
