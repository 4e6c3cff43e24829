/*
 * Steps a simulated scene frame by frame and checks how the fade panel's cover and caption change,
 * when taps get through, and when a scene-change callback runs. The fixture lays the panel over a
 * button, so the click count shows whether the cover caught a tap. The opening fade is still to
 * come when a test body starts, so tests about a later scene change either step past it first or
 * cut into it on purpose.
 */
#include "presentation/fade_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "scenes/scene_view.h"
#include "support/ui_fixture.h"

namespace ui = engine::ui;

namespace {

// A scene with the real fade panel over a button.
class FadePanelTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    auto& canvas = ui::createCanvas(engine, "SceneCanvas");
    button = &ui::createButton(canvas, "Start", "Start", ui::anchor::kCenter, {0, 0}, {400, 160},
                               [this] { ++clicks; });
    fadeObject = &scenes::addFadePanel(engine, Language::English, "ステージ 1", "Stage 1");
    fade = fadeObject->getBehaviour<FadePanel>();
    cover = fade->fadePanel->getBehaviour<ui::Image>();
    label = fade->caption->getBehaviour<ui::Text>();
  }
  // Converts seconds to frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
  // frame, so a product that lands just under a whole number does not lose one: 0.55 s gives 33
  // frames.
  void seconds(double s) { engine.stepFrames(static_cast<int>(s * 60 + 0.5)); }
  void tapButton() {
    input->tap({640, 960});
    engine.stepFrames(1);
  }

  ui::Button* button = nullptr;
  engine::GameObject* fadeObject = nullptr;
  FadePanel* fade = nullptr;
  ui::Image* cover = nullptr;
  ui::Text* label = nullptr;
  int clicks = 0;
};

TEST_F(FadePanelTest, SceneStartStaysCoveredForOneSecondAndIsClearAfterTwo) {
  EXPECT_EQ(engine.find("FadePanel"), fadeObject);
  seconds(1.0);
  EXPECT_FLOAT_EQ(cover->alpha(), 1);
  EXPECT_FLOAT_EQ(label->alpha(), 1);
  EXPECT_TRUE(fade->isCovering());
  seconds(0.5);
  EXPECT_GT(cover->alpha(), 0);
  EXPECT_LT(cover->alpha(), 1);
  seconds(0.55);
  EXPECT_FALSE(fade->isCovering());
  EXPECT_FALSE(fade->caption->activeSelf());
  // The colour of the cover stays as set; only its alpha moved.
  EXPECT_EQ(cover->color().withAlpha(1), engine::Color::hex(0x0E0A1F));
}

TEST_F(FadePanelTest, TheCoverCatchesTapsWhileShownOnly) {
  tapButton();
  seconds(1.5);
  tapButton();  // clearing: still covered
  EXPECT_EQ(clicks, 0);
  seconds(0.6);
  tapButton();
  EXPECT_EQ(clicks, 1);
  fade->fadeOut({});
  engine.stepFrames(1);
  tapButton();  // covering again
  EXPECT_EQ(clicks, 1);
}

class FadeOutAfter : public FadePanelTest, public ::testing::WithParamInterface<double> {};

TEST_P(FadeOutAfter, ASceneChangeTakesOneSecondAndTheLabelStaysAway) {
  seconds(GetParam());
  int calls = 0;
  fade->fadeOut([&] { ++calls; });
  // A full fade is 60 frames, so after 59 the callback must not have run and the cover must not be
  // opaque yet; the single frame below completes both.
  engine.stepFrames(59);
  EXPECT_EQ(calls, 0);
  EXPECT_LT(cover->alpha(), 1);
  engine.stepFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(cover->alpha(), 1);
  EXPECT_FALSE(fade->caption->activeSelf());
  engine.stepFrames(120);
  EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Requests, FadeOutAfter, ::testing::Values(2.0, 2.5, 7.25));

TEST_F(FadePanelTest, ChangeDuringTheOpeningFadeStillTakesOneSecondFromThere) {
  seconds(1.5);  // half clear
  int calls = 0;
  fade->fadeOut([&] { ++calls; });
  seconds(0.6);  // past the moment the opening fade would have hidden the cover
  EXPECT_TRUE(fade->isCovering());
  // 36 + 24 frames make exactly 60 since the request, so the fade takes its full second even
  // though the cover was already half shown.
  seconds(0.4);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(cover->alpha(), 1);
}

TEST_F(FadePanelTest, ASecondRequestDuringACoverIsDropped) {
  seconds(3);
  std::vector<std::string> loads;
  fade->fadeOut([&] { loads.emplace_back("BattleScene"); });
  seconds(0.5);
  fade->fadeOut([&] { loads.emplace_back("ShopScene"); });
  seconds(2);
  EXPECT_EQ(loads, (std::vector<std::string>{"BattleScene"}));
}

TEST_F(FadePanelTest, TimesAreGameTime) {
  seconds(3);
  engine.time().timeScale = 0.5f;
  int calls = 0;
  fade->fadeOut([&] { ++calls; });
  // At half speed these 114 frames are only 0.95 s of game time; the 9 frames after them bring it
  // to 1.025 s, past the one-second mark.
  seconds(1.9);
  EXPECT_EQ(calls, 0);
  seconds(0.15);
  EXPECT_EQ(calls, 1);
}

}  // namespace
