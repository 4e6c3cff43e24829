// Every button a screen shows issues an action no other shown button issues, so a replay or a
// bot that presses one presses that button and no other: each screen, and each screen one press
// away from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene_names.h"
#include "engine/device.h"
#include "play/action_layer.h"
#include "scenes/scenes.h"
#include "support/frontend_fixture.h"

namespace {

class ButtonActionsTest : public testing_support::FrontendFixture {
 protected:
  void SetUp() override {
    withPictures = false;
    FrontendFixture::SetUp();
    engine.device().setDateOverride(20261223);
    context().profile().init();
    scenes::registerAll(engine, context());
  }
  void TearDown() override { FrontendFixture::TearDown(); }
  void open(const std::string& scene) {
    engine.loadSceneNow(scene);
    engine.stepFrames(140);  // the fade cover has lifted
  }
  /// Fails naming every two shown buttons that share an action, and where they were met.
  void expectOwnActions(const std::string& where) {
    for (const auto& clash : play::actionLayer(engine).sharedActions())
      ADD_FAILURE() << where << ": " << clash;
  }
};

TEST_F(ButtonActionsTest, EveryShownButtonIssuesAnActionOfItsOwn) {
  const std::vector<std::string> scenes{scene_names::kTitleScene,
                                        scene_names::kBattleScene,
                                        scene_names::kShopScene,
                                        scene_names::kEndScene,
                                        "Gallery",
                                        "History",
                                        "Compendium"};
  size_t pressed = 0;
  for (const auto& scene : scenes) {
    open(scene);
    expectOwnActions(scene);
    const std::vector<play::Action> first = play::actionLayer(engine).available();
    ASSERT_FALSE(first.empty()) << scene << " offers something to press";
    for (const auto& action : first) {
      if (std::holds_alternative<play::PlayCard>(action)) continue;  // a drag, not a button
      open(scene);
      if (!play::actionLayer(engine).issue(action)) continue;  // refused once the scene is new
      ++pressed;
      engine.stepFrames(60);
      expectOwnActions(scene + " after " + play::toText(action));
      if (engine.quitRequested()) break;
    }
  }
  EXPECT_GT(pressed, scenes.size()) << "the walk pressed the screens' buttons";
}

}  // namespace
