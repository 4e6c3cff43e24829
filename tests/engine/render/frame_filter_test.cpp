// The window draws a frame only when it differs from the last one drawn: a still screen costs
// one drawing, while anything that moves, fades or appears is drawn at once.
#include "engine/render/frame_filter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/platform/sdl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/pictures.h"
#include "engine/render/sprite.h"
#include "engine/ui/widgets.h"
#include "support/frontend_fixture.h"

namespace {

// A 200 x 300 screen whose camera shows 3 world units from top to bottom, so one unit is 100
// pixels. The white sprite, one unit square, starts in the middle and covers x from 50 to 150.
class FrameFilterTest : public testing_support::FrontendFixture {
 protected:
  // Set in the constructor because it runs before SetUp, which already needs the size for the
  // offscreen renderer.
  FrameFilterTest() {
    width = 200;
    height = 300;
    withPictures = false;
  }
  void SetUp() override {
    FrontendFixture::SetUp();
    frontend->useRenderer(engine::platform::SdlRenderer::offscreen(width, height), true);
    auto& camera = engine.createObject("Main Camera").addBehaviour<engine::Camera>();
    camera.orthographicSize = 1.5f;
    camera.background = engine::Color::black();
    frontend->pictures().addPicture("test.white", engine::Bitmap(20, 20, 0xffffffffu));
    sprite_ = &engine.createObject("Sprite").addBehaviour<engine::Sprite>();
    sprite_->picture = "test.white";
    sprite_->size = {1, 1};
  }
  // Points at a behaviour that belongs to the engine's object; the fixture does not own it.
  engine::Sprite* sprite_ = nullptr;
};

// Each change is followed by two render calls with no step between them: the first must draw, and
// the second must find nothing new.
TEST_F(FrameFilterTest, OnlyAFrameThatDiffersIsDrawnAgain) {
  ASSERT_TRUE(frontend->renderIfChanged(false)) << "the first frame";
  EXPECT_FALSE(frontend->renderIfChanged(false)) << "nothing changed";
  // A forced call draws even though the frame is the same as the last one.
  EXPECT_TRUE(frontend->renderIfChanged(true)) << "forced: the window lost its pixels";
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  auto& canvas = engine::ui::createCanvas(engine, "Canvas");
  // The changes add up, since none is undone: the last frame holds the sprite both moved and
  // faded, as well as the label. The pixel checks at the end rely on that.
  const std::vector<Change> changes = {
      {"moved",
       [&] {
         sprite_->gameObject().setPosition({0.5f, 0, 0});
       }},
      {"faded", [&] { sprite_->setAlpha(0.5f); }},
      {"a label appeared",
       [&] {
         engine::ui::createText(canvas, "Label", "Hi", 60, engine::ui::anchor::kCenter, {0, 0},
                                {600, 200}, engine::Color::white());
       }},
  };
  for (const Change& c : changes) {
    c.apply();
    engine.stepFrames(1);
    EXPECT_TRUE(frontend->renderIfChanged(false)) << c.what;
    EXPECT_FALSE(frontend->renderIfChanged(false)) << c.what << ", then still";
  }
  // What was last drawn is still there to show.
  const engine::Bitmap shown = frontend->capture();
  // Moving by 0.5 units shifts the sprite 50 pixels to the right, so its centre is now at x = 150.
  // White at alpha 0.5 over the black background gives about 0.5 in each channel.
  const engine::Color faded = engine::unpackColor(shown.at(100 + 50, 150));
  EXPECT_NEAR(faded.g, 0.5f, 0.01f) << "the faded sprite, moved";
  // x = 60 was inside the sprite before the move and is outside it now that its left edge is at
  // 100. The mask drops the alpha byte.
  EXPECT_EQ(shown.at(100 - 40, 150) & 0xffffffu, 0u) << "where it was";
}

// A texture's id stays the same when its pixels are replaced, so comparing the draw calls alone
// would miss the change. The filter wraps inner by reference, which is why inner is declared first
// and outlives it.
TEST(FrameFilterTextureTest, AFrameAfterATexturesPixelsChangedIsDrawnAgain) {
  auto inner = engine::platform::SdlRenderer::offscreen(8, 8);
  engine::FrameFilter filter(*inner);
  engine::Renderer& r = filter;
  const engine::TextureId id = r.createTexture(engine::Bitmap(4, 4, 0xffff0000u));
  // Makes the same two calls each time, then finish(false) ends the frame unforced and tells
  // whether it was drawn.
  auto frame = [&] {
    r.clear(engine::Color::black());
    r.drawTexture(id, {0, 0, 4, 4}, {0, 0, 4, 4}, engine::Color::white());
    return filter.finish(false);
  };
  ASSERT_TRUE(frame());
  EXPECT_FALSE(frame()) << "the same calls";
  ASSERT_TRUE(r.updateTexture(id, engine::Bitmap(4, 4, 0xff00ff00u)));
  EXPECT_TRUE(frame()) << "the same calls, other pixels";
  // Reading back through the filter shows the new green, so the second drawing used the updated
  // pixels.
  EXPECT_EQ(r.readPixels().at(1, 1), 0xff00ff00u);
  // The texture was made 4 x 4, and an update has to keep that size.
  EXPECT_FALSE(r.updateTexture(id, engine::Bitmap(5, 4))) << "another size";
}

}  // namespace
