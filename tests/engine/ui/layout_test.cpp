/*
 * Checks where canvases and rect transforms end up on screen, and that points convert between
 * screen and element space. The tests resize the screen or change a transform and read the result
 * straight away without stepping a frame, so the rectangles have to follow the current values.
 * Rectangles are x, y, width and height, measured from the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "support/ui_fixture.h"

using engine::Rect;
using engine::Vec2;
using namespace engine::ui;

namespace {

class LayoutTest : public testing_support::UiFixture {};

void expectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.w, expected.w, 0.01f);
  EXPECT_NEAR(actual.h, expected.h, 0.01f);
}

TEST_F(LayoutTest, CanvasKeepsTheWholeReferenceLayoutOnEveryScreenShape) {
  struct Case {
    int w, h;
    float scale;
    Vec2 size;
  };
  // The scale is the smaller of width / 1280 and height / 1920, so the whole reference area fits.
  // For 1536 x 2048 the ratios are 1.2 and 1.0667; dividing by the smaller gives 1440 x 1920.
  const Case cases[] = {
      {1280, 1920, 1, {1280, 1920}},
      {720, 1080, 0.5625f, {1280, 1920}},
      {1080, 2400, 0.84375f, {1280, 2844.44f}},  // tall phone: extra height
      {1536, 2048, 1.06667f, {1440, 1920}},      // tablet: extra width
  };
  auto& canvas = makeCanvas();
  for (const auto& c : cases) {
    screen->setSize(c.w, c.h);
    auto& cv = *canvas.getBehaviour<Canvas>();
    EXPECT_NEAR(cv.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
    EXPECT_NEAR(cv.size().x, c.size.x, 0.05f) << c.w << "x" << c.h;
    EXPECT_NEAR(cv.size().y, c.size.y, 0.05f) << c.w << "x" << c.h;
  }
}

TEST_F(LayoutTest, AnchorsPivotsAndSizesPlaceElementsInTheirParent) {
  screen->setSize(640, 960);  // half the reference: screen = canvas / 2
  auto& canvas = makeCanvas();
  auto& panel = engine.createObject("Panel", &canvas);
  auto& prt = panel.addBehaviour<RectTransform>();
  prt.stretch(40, 100, 40, 100);  // 1200 x 1720 at (40, 100)
  auto& corner = engine.createObject("Corner", &panel);
  // The panel's top-right corner is at canvas (1240, 1820). The offset moves the element's own
  // top-right to (1230, 1800), so its lower left is (1030, 1700), or (515, 850) on the half-size
  // screen.
  placeRect(corner, {1, 1}, {-10, -20}, {200, 100});  // top-right, pivot top-right
  auto& bar = engine.createObject("Bar", &panel);
  auto& brt = bar.addBehaviour<RectTransform>();
  brt.anchorMin = {0, 0};
  brt.anchorMax = {1, 0};
  brt.pivot = {0.5f, 0};
  // The anchors span the panel's 1200 width, so the size is relative across and absolute in
  // height: 1200 - 100 = 1100 wide. Centred in the panel the bar starts at x 40 + 50 = 90, and at
  // y 100 + 30 = 130.
  brt.sizeDelta = {-100, 80};  // full width less 100, 80 high, at the bottom
  brt.setAnchoredPosition({0, 30});

  expectRect(prt.screenRect(), {20, 50, 600, 860});
  expectRect(corner.getBehaviour<RectTransform>()->screenRect(), {515, 850, 100, 50});
  expectRect(brt.screenRect(), {45, 65, 550, 40});
  // The local rectangle has the pivot as its origin and ignores the screen scale: half of 1100
  // lies to the left, and nothing lies below.
  expectRect(brt.rect(), {-550, 0, 1100, 80});
}

TEST_F(LayoutTest, ScaleOfAParentScalesItsChildrenAboutItsPivot) {
  auto& canvas = makeCanvas();
  auto& group = makeImage(canvas, "Group", {0, 0}, {400, 400});
  auto& child = makeImage(group, "Child", {100, 0}, {100, 100});
  group.setLocalScale({2, 2, 1});
  // The child's offset of 100 doubles along with its size: its centre is at 640 + 200, and half of
  // its new width of 200 is taken off.
  expectRect(child.getBehaviour<RectTransform>()->screenRect(),
             {640 + 200 - 100, 960 - 100, 200, 200});
}

TEST_F(LayoutTest, OffsetsAndScreenPositionRoundTrip) {
  auto& canvas = makeCanvas();
  auto& o = makeImage(canvas, "Box", {0, 0}, {100, 50});
  auto& rt = *o.getBehaviour<RectTransform>();
  rt.setOffsetMin({-200, -100});
  // Moving the lower-left offset leaves the upper-right one at (50, 25), so the size grows to 50 +
  // 200 by 25 + 100.
  EXPECT_EQ(rt.sizeDelta, (Vec2{250, 125}));
  rt.setScreenPosition({100, 200});
  Rect r = rt.screenRect();
  EXPECT_NEAR(r.center().x, 100, 0.01f);
  EXPECT_NEAR(r.center().y, 200, 0.01f);
}

TEST_F(LayoutTest, ScreenPointsMapIntoAnElementsOwnSpaceAndBack) {
  screen->setSize(640, 960);
  auto& canvas = makeCanvas();
  auto& panel = makeImage(canvas, "Panel", {100, -200}, {400, 300});
  panel.setLocalScale({2, 2, 1});
  // The pivot (the panel's centre) is at canvas (740, 760), screen (370, 380).
  Vec2 local = screenToLocal(panel, {370 + 50, 380 - 25});
  EXPECT_NEAR(local.x, 50, 1e-3f);  // half-scale screen, doubled panel: 1 pixel = 1 unit
  EXPECT_NEAR(local.y, -25, 1e-3f);
  Vec2 back = localToScreen(panel, local);
  EXPECT_NEAR(back.x, 420, 1e-3f);
  EXPECT_NEAR(back.y, 355, 1e-3f);
}

}  // namespace
