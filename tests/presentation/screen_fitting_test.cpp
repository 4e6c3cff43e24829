#include <gtest/gtest.h>

#include <utility>

#include "engine/render/camera.h"
#include "presentation/camera_fix_size.h"
#include "presentation/camera_size_updater.h"
#include "presentation/camera_stable_aspect.h"
#include "presentation/safe_area_canvas.h"
#include "support/ui_fixture.h"

using engine::Rect;
using Base = CameraSizeUpdater::BaseType;

namespace {

class ScreenFittingTest : public testing_support::UiFixture {
 protected:
  engine::Camera& makeCamera() {
    auto& o = engine.createObject("Main Camera");
    return o.addBehaviour<engine::Camera>();
  }
};

TEST_F(ScreenFittingTest, SizeUpdaterKeepsTheChosenBaseInView) {
  struct Case {
    int w, h;
    Base base;
    float halfHeight;
  };
  const Case cases[] = {
      {1080, 2400, Base::Both, 14.2222f},  // tall phone: the full 12.8 width stays visible
      {1536, 2048, Base::Both, 9.6f},      // tablet: the full height stays visible
      {1280, 1920, Base::Both, 9.6f},      // the base itself
      {1080, 2400, Base::Height, 9.6f},
      {1536, 2048, Base::Width, 8.5333f},  // 9.6 x 1.3333 / 1.5
      {1080, 2400, Base::Width, 14.2222f},
  };
  for (const auto& c : cases) {
    engine::Engine e;
    e.addSystem(std::make_unique<engine::Screen>(c.w, c.h));
    auto& o = e.createObject("Main Camera");
    auto& camera = o.addBehaviour<engine::Camera>();
    auto& updater = o.addBehaviour<CameraSizeUpdater>();
    updater.baseType = c.base;
    e.stepFrames(1);
    EXPECT_NEAR(camera.orthographicSize, c.halfHeight, 1e-3f) << c.w << "x" << c.h;
    float visibleWidth =
        2 * camera.orthographicSize * static_cast<float>(c.w) / static_cast<float>(c.h);
    if (c.base != Base::Height) {
      EXPECT_GE(visibleWidth, 12.8f - 1e-3f);
    }
  }
}

TEST_F(ScreenFittingTest, BaseTypeKeepsItsStoredNumbersAndBothIsTheDefault) {
  // A scene's settings hold the base as a number: 0 keeps both sides, 1 the width, 2 the height.
  const std::pair<int, Base> stored[] = {{0, Base::Both}, {1, Base::Width}, {2, Base::Height}};
  for (const auto& [number, base] : stored) {
    EXPECT_EQ(static_cast<int>(base), number);
  }
  EXPECT_EQ(CameraSizeUpdater{}.baseType, Base::Both);
  // The number read back fits the camera as its name says: on a tall phone Both and Width
  // keep the full width, Height keeps the base height only.
  const std::pair<int, float> halfHeights[] = {{0, 14.2222f}, {1, 14.2222f}, {2, 9.6f}};
  for (const auto& [number, halfHeight] : halfHeights) {
    engine::Engine e;
    e.addSystem(std::make_unique<engine::Screen>(1080, 2400));
    auto& o = e.createObject("Main Camera");
    auto& camera = o.addBehaviour<engine::Camera>();
    o.addBehaviour<CameraSizeUpdater>().baseType = static_cast<Base>(number);
    e.stepFrames(1);
    EXPECT_NEAR(camera.orthographicSize, halfHeight, 1e-3f) << "stored base " << number;
  }
}

TEST_F(ScreenFittingTest, SizeUpdaterFollowsTheScreenOnlyWhenAskedOrEdited) {
  auto& camera = makeCamera();
  auto& updater = camera.gameObject().addBehaviour<CameraSizeUpdater>();
  engine.stepFrames(1);
  EXPECT_NEAR(camera.orthographicSize, 9.6f, 1e-4f);
  screen->setSize(1080, 2400);
  engine.stepFrames(1);
  EXPECT_NEAR(camera.orthographicSize, 9.6f, 1e-4f);  // not every frame by default
  updater.isAlwaysUpdate = true;
  engine.stepFrames(1);
  EXPECT_NEAR(camera.orthographicSize, 14.2222f, 1e-3f);
  updater.isAlwaysUpdate = false;
  updater.baseType = Base::Height;
  updater.onValidate();  // an edit recomputes even at an unchanged aspect
  EXPECT_NEAR(camera.orthographicSize, 9.6f, 1e-4f);
}

TEST_F(ScreenFittingTest, FixSizeSetsTheLayoutsHalfHeight) {
  auto& camera = makeCamera();
  camera.orthographicSize = 3;
  camera.gameObject().addBehaviour<CameraFixSize>();
  engine.stepFrames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 9.6f);
}

TEST_F(ScreenFittingTest, StableAspectLetterboxesANarrowScreen) {
  screen->setSize(1080, 2400);
  auto& camera = makeCamera();
  auto& stable = camera.gameObject().addBehaviour<CameraStableAspect>();
  engine.stepFrames(1);
  EXPECT_NEAR(camera.viewport.x, 0, 1e-5f);
  EXPECT_NEAR(camera.viewport.w, 1, 1e-5f);
  EXPECT_NEAR(camera.viewport.h, 0.253125f, 1e-5f);
  EXPECT_NEAR(camera.viewport.y, (1 - 0.253125f) / 2, 1e-5f);
  EXPECT_NEAR(camera.orthographicSize, 5.4f, 1e-5f);
  EXPECT_EQ(stable.mWidth, 1080);
  EXPECT_EQ(stable.mHeight, 2400);
}

TEST_F(ScreenFittingTest, StableAspectShowsExactlyTheBaseOnEveryShape) {
  // Letterbox and pillarbox alike: the band has the base aspect and the base height.
  for (auto [w, h] : {std::pair{1080, 2400}, std::pair{2560, 1080}, std::pair{1920, 1080},
                      std::pair{1280, 1024}}) {
    screen->setSize(w, h);
    auto& camera = makeCamera();
    camera.gameObject().addBehaviour<CameraStableAspect>();
    engine.stepFrames(1);
    Rect px = camera.pixelRect();
    EXPECT_NEAR(px.w / px.h, 1920.f / 1080.f, 1e-3f) << w << "x" << h;
    EXPECT_NEAR(camera.orthographicSize * 2, 10.8f, 1e-4f) << w << "x" << h;
    EXPECT_NEAR(camera.orthographicSize * 2 * camera.aspect(), 19.2f, 1e-3f) << w << "x" << h;
    camera.gameObject().destroy();
    engine.stepFrames(1);
  }
}

TEST_F(ScreenFittingTest, StableAspectRecomputesWhenTheScreenChanges) {
  auto& camera = makeCamera();
  camera.gameObject().addBehaviour<CameraStableAspect>();
  engine.stepFrames(1);
  EXPECT_NEAR(camera.viewport.h, 0.375f, 1e-5f);  // 1080 / (1920 x 1920 / 1280)
  screen->setSize(2560, 1080);
  engine.stepFrames(1);
  EXPECT_NEAR(camera.viewport.h, 1, 1e-5f);
  EXPECT_LT(camera.viewport.w, 1);
}

TEST_F(ScreenFittingTest, SafeAreaBecomesThePanelsAnchors) {
  auto& canvas = makeCanvas();
  auto& panel = engine.createObject("SafeArea", &canvas);
  auto& safe = panel.addBehaviour<SafeAreaCanvas>();
  engine.stepFrames(1);
  auto* rt = panel.getBehaviour<engine::ui::RectTransform>();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchorMin, (engine::Vec2{0, 0}));
  EXPECT_EQ(rt->anchorMax, (engine::Vec2{1, 1}));
  // A notch at the top and a home bar at the bottom of a 1080 x 2400 phone.
  screen->setSize(1080, 2400);
  screen->setSafeArea({0, 60, 1080, 2240});
  engine.stepFrames(1);
  EXPECT_FLOAT_EQ(rt->anchorMin.y, 60.f / 2400.f);
  EXPECT_FLOAT_EQ(rt->anchorMax.y, 2300.f / 2400.f);
  EXPECT_FLOAT_EQ(rt->anchorMax.x, 1);
  EXPECT_EQ(safe.lastSafeArea, (Rect{0, 60, 1080, 2240}));
  // A child placed at the panel's top edge sits just below the notch on the screen.
  auto& bar = engine.createObject("TopBar", &panel);
  engine::ui::placeRect(bar, {0.5f, 1}, {0, 0}, {100, 100});
  EXPECT_NEAR(bar.getBehaviour<engine::ui::RectTransform>()->screenRect().max().y, 2300, 0.01f);
}

}  // namespace
