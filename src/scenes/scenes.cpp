#include "scenes/scenes.h"
#include <utility>

#include "play/action_layer.h"
#include "play/run_log.h"

#include "battle/hero_hit_log.h"
#include "core/game_context.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "presentation/fade_panel.h"
#include "presentation/scene_players.h"
#include "scenes/battle_scene.h"
#include "scenes/end_scene.h"
#include "scenes/gallery.h"
#include "scenes/history_scene.h"
#include "scenes/scene_flow.h"
#include "scenes/scene_view.h"
#include "scenes/shop_scene.h"
#include "scenes/title_scene.h"
#include "screens/compendium_meetings.h"
#include "screens/hint_board.h"
#include "services/platform_services.h"

namespace scenes {

namespace {

const std::string kGalleryScene = "Gallery";
const std::string kSettingsScene = "Settings";

void buildGallery(engine::Engine& engine, GameContext& context) {
  addSceneBasics(engine, context, "ギャラリー", "Gallery");
  // A development scene opens uncovered, so its first frames already show everything.
  if (auto* fade = ScenePlayers::of(engine).fade.get()) {
    for (auto* child : fade->gameObject().children()) child->setActive(false);
  }
  gallery::build(engine, context);
}

}  // namespace

void registerAll(engine::Engine& engine, GameContext& context) {
  GameFlow& flow = installFlow(engine, context);
  HeroHitLog::of(engine);
  CompendiumMeetings::install(engine, context);
  // Every decision of the player goes through the action layer (record, replay, bots).
  play::actionLayer(engine);
  // Every run keeps its own actions for its history row.
  if (!engine.getSystem<play::RunLog>()) engine.addSystem(std::make_unique<play::RunLog>(engine));
  // First-time hints show on the scene's hint board.
  hints::installBoard(engine);
  // The services' own screens speak the game's language.
  services::platform(engine).language = context.language;
  using Builder = void (*)(engine::Engine&, GameContext&);
  const std::pair<const std::string*, Builder> table[] = {
      {&scene_names::kTitleScene, buildTitleScene},
      {&scene_names::kBattleScene,
       [](engine::Engine& e, GameContext& c) { buildBattleScene(e, c); }},
      {&scene_names::kShopScene, buildShopScene},
      {&scene_names::kEndScene, buildEndScene},
      {&kGalleryScene, buildGallery},
      {&kSettingsScene, buildSettingsScene},
      {&kHistoryScene, buildHistoryScene},
      {&kCompendiumScene, buildCompendiumScene},
      {&kPracticeScene, buildPracticeScene},
  };
  // A run started or resumed begins its log as its first scene is about to be built.
  for (const auto& [name, build] : table) {
    engine.registerScene(*name, [&context, &flow, name = *name, build = build](engine::Engine& e) {
      flow.sceneBuilding(name);
      build(e, context);
    });
  }
}

}  // namespace scenes
