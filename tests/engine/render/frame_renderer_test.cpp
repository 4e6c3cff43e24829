#include "engine/render/frame_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/pictures.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "support/frontend_fixture.h"

using engine::Bitmap;
using engine::Color;

namespace {

// A 200 x 300 screen; the camera shows 2 x 3 world units, so one unit is 100 pixels.
class FrameRendererTest : public testing_support::FrontendFixture {
 protected:
  FrameRendererTest() {
    width = 200;
    height = 300;
    withPictures = false;
  }
  void SetUp() override {
    FrontendFixture::SetUp();
    auto& cam = engine.createObject("Main Camera").addBehaviour<engine::Camera>();
    cam.orthographicSize = 1.5f;
    cam.background = Color::black();
    // Left half red, right half blue: shows mirroring.
    Bitmap halves(20, 20, 0xffff0000u);
    for (int y = 0; y < 20; ++y) {
      for (int x = 10; x < 20; ++x) halves.at(x, y) = 0xff0000ffu;
    }
    frontend->pictures().addPicture("test.halves", halves);
    frontend->pictures().addPicture("test.white", Bitmap(20, 20, 0xffffffffu));
  }
  engine::Sprite& sprite(const char* picture, engine::Vec3 at, int order = 0) {
    auto& s = engine.createObject(picture).addBehaviour<engine::Sprite>();
    s.picture = picture;
    s.sortingOrder = order;
    s.size = {1, 1};
    s.gameObject().setPosition(at);
    return s;
  }
  // The pixel at world point (x, y).
  static std::uint32_t at(const Bitmap& b, float x, float y) {
    return b.at(static_cast<int>(100 + x * 100), static_cast<int>(150 - y * 100)) & 0xffffffu;
  }
};

TEST_F(FrameRendererTest, SpritesSortTintMirrorAndFade) {
  sprite("test.white", {0.25f, 0}, 5).setColor(Color{0, 1, 0, 1});  // green, in front
  sprite("test.halves", {0, 0}, 0);
  auto& mirrored = sprite("test.halves", {0, 1});
  mirrored.flipX = true;
  sprite("test.white", {0, -1}).setAlpha(0);
  Bitmap b = draw();
  EXPECT_EQ(at(b, -0.3f, 0), 0xff0000u);  // the halves picture's left
  EXPECT_EQ(at(b, 0.5f, 0), 0x00ff00u);   // covered by the higher order, tinted green
  EXPECT_EQ(at(b, -0.3f, 1), 0x0000ffu);  // mirrored: blue on the left
  EXPECT_EQ(at(b, 0.3f, 1), 0xff0000u);
  EXPECT_EQ(at(b, 0, -1), 0x000000u);  // invisible
}

TEST_F(FrameRendererTest, ObjectScaleAndNegativeScaleApply) {
  auto& s = sprite("test.halves", {0, 0});
  s.gameObject().setLocalScale({-2, 2, 1});  // twice as large, mirrored by the scale
  Bitmap b = draw();
  EXPECT_EQ(at(b, -0.9f, 0), 0x0000ffu);
  EXPECT_EQ(at(b, 0.9f, 0), 0xff0000u);
  EXPECT_EQ(at(b, 0, 1.2f), 0x000000u);
}

TEST_F(FrameRendererTest, AMirroredPictureWithItsOwnMirrorCellIsDrawnFromIt) {
  // Left cell: red and blue halves; right cell, the picture's mirror: green and white.
  Bitmap sheet(40, 20, 0xffff0000u);
  for (int y = 0; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) sheet.at(x, y) = 0xff0000ffu;
    for (int x = 20; x < 40; ++x) sheet.at(x, y) = x < 30 ? 0xff00ff00u : 0xffffffffu;
  }
  auto& pictures = frontend->pictures();
  pictures.add("test.marked", pictures.addSheet(sheet), {0, 0, 20, 20});
  pictures.addMirror("test.marked", {20, 0, 20, 20});
  sprite("test.marked", {0, 1});
  sprite("test.marked", {0, 0}).flipX = true;
  sprite("test.marked", {0, -1}).gameObject().setLocalScale({-1, 1, 1});
  Bitmap b = draw();
  EXPECT_EQ(at(b, -0.3f, 1), 0xff0000u);  // as it is
  EXPECT_EQ(at(b, 0.3f, 1), 0x0000ffu);
  for (float y : {0.f, -1.f}) {  // mirrored either way: the mirror cell, not turned again
    EXPECT_EQ(at(b, -0.3f, y), 0x00ff00u) << y;
    EXPECT_EQ(at(b, 0.3f, y), 0xffffffu) << y;
  }
}

TEST_F(FrameRendererTest, AMirroredPictureShowsItsOwnPixelsNotANeighboursOnTheSheet) {
  // Two pictures side by side on one sheet, neither with a mirror cell of its own: red | blue,
  // then green | white. Mirrored, each turns round within its own cell.
  Bitmap sheet(40, 20, 0xffff0000u);
  for (int y = 0; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) sheet.at(x, y) = 0xff0000ffu;
    for (int x = 20; x < 40; ++x) sheet.at(x, y) = x < 30 ? 0xff00ff00u : 0xffffffffu;
  }
  auto& pictures = frontend->pictures();
  const int index = pictures.addSheet(sheet);
  pictures.add("test.first", index, {0, 0, 20, 20});
  pictures.add("test.second", index, {20, 0, 20, 20});
  sprite("test.first", {-0.5f, 0}).flipX = true;
  sprite("test.second", {0.5f, 0}).gameObject().setLocalScale({-1, 1, 1});
  auto& upside = sprite("test.second", {0.5f, 1});
  upside.flipX = upside.flipY = true;
  Bitmap b = draw();
  EXPECT_EQ(at(b, -0.8f, 0), 0x0000ffu);
  EXPECT_EQ(at(b, -0.2f, 0), 0xff0000u);
  for (float y : {0.f, 1.f}) {
    EXPECT_EQ(at(b, 0.2f, y), 0xffffffu) << y;
    EXPECT_EQ(at(b, 0.8f, y), 0x00ff00u) << y;
  }
}

TEST_F(FrameRendererTest, SpritesLandOnWholePixelsAtTheirOwnSize) {
  // 0.2999999 units is 29.99999 pixels: drawn 30 pixels wide and tall, every pixel the
  // picture's own colour (no filtered edge), wherever its centre falls.
  for (float x : {-0.6f, 0.0137f, 0.5049f}) {
    auto& s = sprite("test.white", {x, 0});
    s.size = {0.2999999f, 0.2999999f};
  }
  Bitmap b = draw();
  for (int row : {150}) {
    int lit = 0;
    for (int x = 0; x < b.width; ++x) {
      const std::uint32_t p = b.at(x, row) & 0xffffffu;
      EXPECT_TRUE(p == 0 || p == 0xffffffu) << "x " << x << ": " << std::hex << p;
      lit += p == 0xffffffu;
    }
    EXPECT_EQ(lit, 3 * 30);
  }
  int tall = 0;
  for (int y = 0; y < b.height; ++y) tall += (b.at(100, y) & 0xffffffu) == 0xffffffu;
  EXPECT_EQ(tall, 30);
}

TEST_F(FrameRendererTest, CanvasDrawsOverTheWorldScaledToTheScreen) {
  sprite("test.white", {0, 0});
  auto& canvas = engine::ui::createCanvas(engine, "Canvas");
  // 640 x 960 canvas units in the middle of a 1280 x 1920 layout: the middle half of the screen.
  auto& panel = engine::ui::createImage(canvas, "Panel", "", {0.5f, 0.5f}, {0, 0}, {640, 960});
  panel.setColor(Color{1, 0, 1, 1});
  Bitmap b = draw();
  EXPECT_EQ(b.at(100, 150) & 0xffffffu, 0xff00ffu);
  EXPECT_EQ(b.at(52, 150) & 0xffffffu, 0xff00ffu);
  EXPECT_EQ(b.at(45, 150) & 0xffffffu, 0x000000u);
  panel.gameObject().setActive(false);
  b = draw();
  EXPECT_EQ(b.at(100, 150) & 0xffffffu, 0xffffffu);
}

TEST_F(FrameRendererTest, ImagesDrawGreyPartlyFilledAndRounded) {
  auto& canvas = engine::ui::createCanvas(engine, "Canvas");
  // Each image is 640 x 640 canvas units: 100 x 100 pixels on this screen.
  auto& grey = engine::ui::createImage(canvas, "Grey", "test.halves", {0, 1}, {0, 0}, {640, 640});
  grey.grey = true;
  grey.preserveAspect = false;
  auto& gauge = engine::ui::createImage(canvas, "Gauge", "", {1, 1}, {0, 0}, {640, 640});
  gauge.setColor(Color{0, 1, 0, 1});
  gauge.fillAmount = 0.25f;
  auto& round = engine::ui::createImage(canvas, "Round", "", {0, 0}, {0, 0}, {640, 640});
  round.cornerRadius = 320;  // a disc
  Bitmap b = draw();
  engine::Color left = engine::unpackColor(b.at(20, 50)), right = engine::unpackColor(b.at(80, 50));
  EXPECT_FLOAT_EQ(left.r, left.g);
  EXPECT_FLOAT_EQ(left.g, left.b);
  EXPECT_GT(left.r, 0.1f);
  EXPECT_NE(left.r, right.r);                       // red and blue stay different shades
  EXPECT_EQ(b.at(110, 50) & 0xffffffu, 0x00ff00u);  // the first quarter of the gauge
  EXPECT_EQ(b.at(140, 50) & 0xffffffu, 0x000000u);
  EXPECT_EQ(b.at(50, 250) & 0xffffffu, 0xffffffu);  // the disc's middle
  EXPECT_EQ(b.at(3, 297) & 0xffffffu, 0x000000u);   // and its cut corner
}

TEST_F(FrameRendererTest, CameraMapsWorldAndScreenBothWays) {
  auto* cam = engine::Camera::main(engine);
  cam->gameObject().setPosition({3, -2, 0});
  cam->viewport = {0.5f, 0, 0.5f, 1};  // right half of the screen
  engine::Vec2 s = cam->worldToScreen({3, -2, 0});
  EXPECT_NEAR(s.x, 150, 1e-3f);
  EXPECT_NEAR(s.y, 150, 1e-3f);
  engine::Vec3 w = cam->screenToWorld({200, 300});
  EXPECT_NEAR(w.x, 3 + 1.5f * 100.f / 300.f, 1e-3f);
  EXPECT_NEAR(w.y, -2 + 1.5f, 1e-3f);
  engine::Vec2 back = cam->worldToScreen(w);
  EXPECT_NEAR(back.x, 200, 1e-3f);
  EXPECT_NEAR(back.y, 300, 1e-3f);
}

// The game's own atlas: a unit facing the other way keeps its rank badge readable.
class AtlasMirrorTest : public testing_support::FrontendFixture {};

TEST_F(AtlasMirrorTest, BadgedPicturesTurnRoundButTheirBadgeDoesNot) {
  const auto& pictures = frontend->pictures();
  for (const char* name : {"card.Dog1", "card.Pheasant2", "card.Cat3", "card.Dog4"}) {
    const engine::PictureInfo* p = pictures.find(name);
    ASSERT_NE(p, nullptr) << name;
    ASSERT_TRUE(p->hasMirror) << name;
    const Bitmap& sheet = pictures.sheet(p->sheet);
    const auto own = [&](int x, int y) { return sheet.at(p->src.x + x, p->src.y + y); };
    const auto turned = [&](int x, int y) {
      return sheet.at(p->mirrorSrc.x + x, p->mirrorSrc.y + y);
    };
    const int w = p->src.w, h = p->src.h;
    // The badge (a 50-pixel disc) sits in the bottom-right corner, the same way round in both
    // cells; its soft rim blends with what lies beneath, so its inner square is compared.
    int badgeDiffers = 0;
    for (int y = h - 42; y < h - 12; ++y) {
      for (int x = w - 42; x < w - 12; ++x) badgeDiffers += own(x, y) != turned(x, y);
    }
    EXPECT_EQ(badgeDiffers, 0) << name;
    // Above the badge the drawing is the exact mirror image.
    int notMirrored = 0, opaque = 0;
    for (int y = 0; y < h - 56; ++y) {
      for (int x = 0; x < w; ++x) {
        notMirrored += own(x, y) != turned(w - 1 - x, y);
        opaque += (own(x, y) >> 24) > 0;
      }
    }
    EXPECT_EQ(notMirrored, 0) << name;
    EXPECT_GT(opaque, w * h / 8) << name << " drew nothing";
  }
  const engine::PictureInfo* plain = pictures.find("icon.coin");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->hasMirror);
}

TEST_F(AtlasMirrorTest, ARoundedPanelScaledUpHasNoSeams) {
  // A tile lifted by selection: odd sizes and positions, scaled by a fraction, outlined in red.
  auto& canvas = engine::ui::createCanvas(engine, "Canvas");
  std::vector<engine::ui::Image*> tiles;
  for (int i = 0; i < 12; ++i) {
    auto& t = engine::ui::createPanel(
        canvas, "Tile", engine::ui::anchor::kBottomLeft,
        {40.f + (i % 4) * 300.f + i * 0.37f, 100.f + (i / 4) * 400.f + i * 0.61f},
        {201.f + i * 1.3f, 203.f + i * 0.7f}, Color::white(), 28);
    t.outlineWidth = 5;
    t.outlineColor = Color{1, 0, 0, 1};
    const float scale = 1.03f + 0.021f * static_cast<float>(i);
    t.gameObject().setLocalScale({scale, scale, 1});
    tiles.push_back(&t);
  }
  engine.stepFrames(1);
  Bitmap b = draw();
  for (auto* t : tiles) {
    const engine::Rect r = t->gameObject().getBehaviour<engine::ui::RectTransform>()->screenRect();
    // Across the middle, from outline to outline both ways, no pixel shows the outline's red
    // (the parts of the rounded shape are cut 28 pixels in from each edge).
    int reddish = 0;
    const int top = b.height - static_cast<int>(r.y + r.h),
              bottom = b.height - static_cast<int>(r.y);
    const int left = static_cast<int>(r.x), right = static_cast<int>(r.x + r.w);
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    auto red = [&](int x, int y) { return ((b.at(x, y) >> 8) & 0xff) < 0xf0 ? 1 : 0; };
    for (int x = left + 8; x < right - 8; ++x) {
      for (int y = midY - 10; y < midY + 10; ++y) reddish += red(x, y);
    }
    for (int y = top + 8; y < bottom - 8; ++y) {
      for (int x = midX - 10; x < midX + 10; ++x) reddish += red(x, y);
    }
    EXPECT_EQ(reddish, 0) << t->gameObject().localScale().x;
  }
}

}  // namespace
