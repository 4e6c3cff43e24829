#include <gtest/gtest.h>

#include <set>

#include "engine/render/frame_renderer.h"
#include "engine/ui/widgets.h"
#include "support/frontend_fixture.h"

namespace ui = engine::ui;

namespace {

// White text on black at the reference size, without the picture atlas.
class TextDrawingTest : public testing_support::FrontendFixture {
 protected:
  TextDrawingTest() { withPictures = false; }
  ui::Text& label(const std::string& text, ui::TextAnchor alignment) {
    auto& canvas = ui::createCanvas(engine, "Canvas");
    ui::Text& t = ui::createText(canvas, "Label", text, 60, ui::anchor::kCenter, {0, 0},
                                 {1200, 600}, engine::Color::white());
    t.alignment = alignment;
    return t;
  }
  // The bounding box of lit pixels (top-left origin), or {-1...} when none.
  static engine::Recti ink(const engine::Bitmap& b) {
    int x0 = b.width, y0 = b.height, x1 = -1, y1 = -1;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        if ((b.at(x, y) & 0xff) > 128) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
      }
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

TEST_F(TextDrawingTest, AlignmentPlacesTheTextInItsRectangle) {
  // The label's rectangle spans x 40..1240 and y 660..1260 (top-left origin).
  struct Case {
    ui::TextAnchor anchor;
    bool left, right, top, bottom;  // which edges the ink hugs
  };
  const Case cases[] = {
      {ui::TextAnchor::UpperLeft, true, false, true, false},
      {ui::TextAnchor::MiddleCenter, false, false, false, false},
      {ui::TextAnchor::LowerRight, false, true, false, true},
  };
  for (const auto& c : cases) {
    auto& t = label("Velmora ヴェルモラ", c.anchor);
    engine::Recti r = ink(draw());
    ASSERT_GT(r.w, 200) << static_cast<int>(c.anchor);
    EXPECT_EQ(r.x < 80, c.left) << static_cast<int>(c.anchor);
    EXPECT_EQ(r.x + r.w > 1200, c.right) << static_cast<int>(c.anchor);
    EXPECT_EQ(r.y < 700, c.top) << static_cast<int>(c.anchor);
    EXPECT_EQ(r.y + r.h > 1220, c.bottom) << static_cast<int>(c.anchor);
    if (!c.left && !c.right) {
      EXPECT_NEAR(r.x + r.w / 2, 640, 12);
    }
    t.gameObject().parent()->destroy();
    engine.stepFrames(1);
  }
}

TEST_F(TextDrawingTest, WrappedTextStaysInsideItsWidthAndIsCachedUntilItChanges) {
  auto& t = label("", ui::TextAnchor::UpperLeft);
  t.text =
      "Drag a card from the bar onto the field: it costs energy, and a stronger card costs "
      "more. カードを場に出そう。";
  engine::Recti r = ink(draw());
  EXPECT_GE(r.x, 40);
  EXPECT_LE(r.x + r.w, 1240);
  EXPECT_GT(r.h, 3 * 60);  // several lines
  auto& cache = frontend->frameRenderer().textCache();
  for (int i = 0; i < 5; ++i) draw();
  EXPECT_EQ(cache.size(), 1u);
  for (int i = 0; i < 200; ++i) {
    t.text = "HP " + std::to_string(i);
    draw();
  }
  EXPECT_LE(cache.size(), 122u);  // unused texts are dropped
}

TEST_F(TextDrawingTest, AChangedLabelTakesASpareTextureOfItsSizeAndShowsItsOwnText) {
  auto& t = label("10", ui::TextAnchor::MiddleCenter);
  t.outlineWidth = 4;
  auto& cache = frontend->frameRenderer().textCache();
  draw();
  t.text = "20";
  for (int i = 0; i < 125; ++i) draw();  // "10" goes unused long enough to be dropped
  const size_t spares = cache.spares();
  ASSERT_EQ(spares, 2u) << "its fill and outline, kept";
  t.text = "30";  // the digits are as wide as each other
  const engine::Bitmap reused = draw();
  EXPECT_EQ(cache.spares(), spares - 2) << "both textures used again";
  // A front end of its own draws the same label into textures of its own.
  engine::platform::FrontendConfig config;
  config.pictures = false;
  engine::platform::Frontend fresh(engine, config);
  fresh.render();
  EXPECT_EQ(fresh.capture().pixels, reused.pixels);
}

TEST_F(TextDrawingTest, OutlineAndShadowDrawAroundTheGlyphs) {
  auto& t = label("O", ui::TextAnchor::MiddleCenter);
  t.fontSize = 200;
  engine::Recti plain = ink(draw());
  t.outlineWidth = 8;
  t.outlineColor = engine::Color::white();
  engine::Recti outlined = ink(draw());
  EXPECT_GE(outlined.w, plain.w + 12);
  t.outlineWidth = 0;
  t.shadowOffset = {20, -20};
  t.shadowColor = engine::Color::white();
  engine::Recti shadowed = ink(draw());
  EXPECT_GE(shadowed.w, plain.w + 18);
  EXPECT_GE(shadowed.h, plain.h + 18);
}

TEST_F(TextDrawingTest, LabelsAreDrawnInTheirOwnColoursEvenWithTheSameText) {
  // Two labels with the same text: red with a blue outline, and green with a white shadow
  // down and to the right. The colours are part of what the text cache keeps, so neither takes
  // the other's.
  auto& canvas = ui::createCanvas(engine, "Canvas");
  auto make = [&](float y, engine::Color color) -> ui::Text& {
    ui::Text& t =
        ui::createText(canvas, "Label", "I", 300, ui::anchor::kCenter, {0, y}, {1200, 600}, color);
    t.alignment = ui::TextAnchor::MiddleCenter;
    return t;
  };
  ui::Text& red = make(400, {1, 0, 0, 1});
  red.outlineWidth = 12;
  red.outlineColor = {0, 0, 1, 1};
  ui::Text& green = make(-400, {0, 1, 0, 1});
  green.shadowOffset = {60, -60};
  green.shadowColor = engine::Color::white();
  const engine::Bitmap b = draw();
  // Colours along the middle row of each label, left to right.
  auto coloursAlong = [&](int row) {
    std::set<std::uint32_t> seen;
    for (int x = 0; x < b.width; ++x) seen.insert(b.at(x, row) & 0xffffffu);
    return seen;
  };
  const auto top = coloursAlong(1920 / 2 - 400), bottom = coloursAlong(1920 / 2 + 400);
  EXPECT_TRUE(top.count(0xff0000u)) << "the red fill";
  EXPECT_TRUE(top.count(0x0000ffu)) << "its blue outline";
  EXPECT_FALSE(top.count(0x00ff00u) || top.count(0xffffffu)) << "nothing of the other label";
  EXPECT_TRUE(bottom.count(0x00ff00u)) << "the green fill";
  EXPECT_TRUE(bottom.count(0xffffffu)) << "its white shadow";
  EXPECT_FALSE(bottom.count(0xff0000u) || bottom.count(0x0000ffu));
  // Fading keeps the cached blocks: only the alpha of the draw changes.
  auto& cache = frontend->frameRenderer().textCache();
  const size_t blocks = cache.size();
  red.setAlpha(0.5f);
  const engine::Bitmap faded = draw();
  EXPECT_EQ(cache.size(), blocks);
  const engine::Color half = engine::unpackColor(faded.at(1280 / 2, 1920 / 2 - 400));
  EXPECT_NEAR(half.r, 0.5f, 0.02f);
}

}  // namespace
