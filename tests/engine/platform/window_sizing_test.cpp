// Full screen and back: the game draws at the window's size again, not at the full screen's.
#include "engine/platform/window_sizing.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"

namespace {

using engine::platform::drawingSize;
using engine::platform::PixelSize;
using engine::platform::WindowedSize;

TEST(WindowSizingTest, AStaleRendererSizeIsNotTakenForTheWindows) {
  struct Case {
    PixelSize points, output;
    float density;
    PixelSize expected;
  } cases[] = {
      {{720, 1080}, {720, 1080}, 1, {720, 1080}},     // in step
      {{720, 1080}, {1440, 2160}, 1, {1440, 2160}},   // a high-density display
      {{1920, 1080}, {1920, 1080}, 1, {1920, 1080}},  // full screen
      {{720, 1080}, {1920, 1080}, 1, {720, 1080}},    // back, renderer still full size
      {{720, 1080}, {3840, 2160}, 2, {1440, 2160}},   // the same on a dense display
      {{721, 1081}, {1442, 2163}, 2, {1442, 2163}},   // odd sizes round within a pixel
  };
  for (const auto& c : cases) {
    EXPECT_EQ(drawingSize(c.points, c.output, c.density), c.expected)
        << c.points.width << "x" << c.points.height << " / " << c.output.width << "x"
        << c.output.height;
  }
}

TEST(WindowSizingTest, TheF11RoundTripRestoresTheWindowAndTheCanvas) {
  engine::Engine e;
  auto& screen = e.addSystem(std::make_unique<engine::Screen>(720, 1080));
  auto& canvasRoot = e.createObject("Canvas");
  auto& canvas = canvasRoot.addBehaviour<engine::ui::Canvas>();
  const engine::Vec2 windowed = canvas.size();
  const float windowedScale = canvas.scaleFactor();

  // What the window does each frame: the drawing size from the window and its renderer.
  auto frame = [&screen](PixelSize points, PixelSize output) {
    PixelSize s = drawingSize(points, output, screen.pixelDensity);
    screen.setSize(s.width, s.height);
  };
  WindowedSize remembered;
  remembered.enterFullscreen({720, 1080});
  frame({1920, 1080}, {1920, 1080});
  EXPECT_NE(canvas.size().x, windowed.x) << "full screen is wider";
  const PixelSize back = remembered.leaveFullscreen();
  EXPECT_EQ(back, (PixelSize{720, 1080}));
  frame(back, {1920, 1080});  // the renderer has not caught up yet
  EXPECT_EQ(screen.width(), 720);
  EXPECT_EQ(screen.height(), 1080);
  EXPECT_FLOAT_EQ(canvas.size().x, windowed.x);
  EXPECT_FLOAT_EQ(canvas.size().y, windowed.y);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), windowedScale);
}

TEST(WindowSizingTest, OnlyTheFirstWindowedSizeIsRemembered) {
  WindowedSize remembered;
  EXPECT_EQ(remembered.leaveFullscreen(), PixelSize{}) << "nothing to restore";
  remembered.enterFullscreen({800, 1200});
  remembered.enterFullscreen({1920, 1080});  // asked again while already full
  EXPECT_TRUE(remembered.fullscreen());
  EXPECT_EQ(remembered.leaveFullscreen(), (PixelSize{800, 1200}));
  EXPECT_FALSE(remembered.fullscreen());
}

}  // namespace
