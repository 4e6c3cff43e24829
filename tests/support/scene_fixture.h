// The game's scenes on a headless engine, played through the touch input as a player plays
// them: taps and drags land where the ray cast finds a widget. The battle scene is built by
// the same builder the scene table uses, and the view of what it built is kept.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/game_context.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"
#include "scenes/battle_scene.h"
#include "scenes/scene_flow.h"
#include "scenes/scenes.h"
#include "support/game_fixture.h"

namespace testing_support {

class SceneFixture : public GameFixture {
 protected:
  /// What a fixture sets up besides the engine's input.
  struct Setup {
    /// A started profile (not a first launch).
    bool startedProfile = true;
    /// A portrait screen of 1280 x 1920 (the layout's own size).
    bool portraitScreen = true;
  };

  void SetUp() override { setUpScenes({}); }
  /// The engine with `setup`'s parts and the input; call `registerScenes` after any services.
  void setUpScenes(const Setup& setup) {
    GameFixture::SetUp();
    if (setup.startedProfile) context().profile().init();
    if (setup.portraitScreen) engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
    input = &engine.addSystem(std::make_unique<engine::Input>());
  }
  /// Every scene of the game, with the battle's view kept in `view`: the battle is built as the
  /// game's scene table builds it.
  void registerScenes() {
    scenes::registerAll(engine, context());
    engine.registerScene(scene_names::kBattleScene, [this](engine::Engine& e) {
      if (auto* flow = e.getSystem<scenes::GameFlow>())
        flow->sceneBuilding(scene_names::kBattleScene);
      view.emplace(scenes::buildBattleScene(e, context()));
    });
  }

  void seconds(double s) { engine.stepFrames(static_cast<int>(s * 60 + 0.5)); }
  /// Loads `scene` and steps `frames` (by default until its fade cover has lifted).
  void load(const std::string& scene, int frames = 130) {
    engine.loadSceneNow(scene);
    engine.stepFrames(frames);
  }

  static engine::Vec2 centre(const engine::GameObject* o) {
    return o->getBehaviour<engine::ui::RectTransform>()->screenRect().center();
  }
  /// A tap in the middle of `o`, through the input queue and the ray cast.
  void tap(const engine::GameObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->activeInHierarchy()) << o->name();
    ASSERT_NE(o->getBehaviour<engine::ui::RectTransform>(), nullptr) << o->name();
    input->tap(centre(o));
    engine.stepFrames(1);
  }
  void tap(const engine::ObjectRef& ref) { tap(ref.get()); }
  /// A finger drag in ten small steps, one frame each.
  void drag(engine::Vec2 from, engine::Vec2 to) {
    input->press(from);
    engine.stepFrames(1);
    for (int k = 1; k <= 10; ++k) {
      input->move(from + (to - from) * (static_cast<float>(k) / 10));
      engine.stepFrames(1);
    }
    input->release(to);
    engine.stepFrames(1);
  }

  engine::Engine engine;
  engine::Input* input = nullptr;
  /// What the battle scene's builder made, once a battle has been built.
  std::optional<scenes::BattleSceneView> view;
};

}  // namespace testing_support
