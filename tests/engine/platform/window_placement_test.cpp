/*
 * Checks where a remembered window goes for a given set of displays. The first test runs a table
 * of cases through placeWindow, which takes the remembered place and the displays' usable areas
 * and gives back the rectangle to open at, with the fullscreen flag carried along. The second
 * looks at the x alone, for windows that stick out past the left edge.
 */
#include "engine/platform/window_placement.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using engine::Recti;
using engine::platform::placeWindow;
using engine::platform::WindowPlace;

TEST(WindowPlacement, RememberedPlaceIsKeptWhileADisplayShowsIt) {
  const Recti main{0, 0, 1920, 1040};      // usable area, below a top bar
  const Recti right{1920, 0, 1280, 1024};  // a second display to the right
  struct Case {
    const char* what;
    std::vector<Recti> displays;
    WindowPlace remembered;
    WindowPlace expected;
  };
  // Centring halves the space left over: 500 x 750 on 1920 x 1040 gives x = (1920 - 500) / 2 = 710
  // and y = (1040 - 750) / 2 = 145. With nothing remembered the height is the display's less 80,
  // so 1040 gives 960, and the width is two thirds of that, 640. The expected place with no
  // display fits one of 720 x 1080: 1000 tall, 666 wide, at 27, 40.
  const Case cases[] = {
      {"nothing remembered: 2:3, as tall as fits, centred", {main}, {}, {640, 40, 640, 960}},
      {"on the main display", {main, right}, {100, 50, 500, 750}, {100, 50, 500, 750}},
      {"on the second display", {main, right}, {2000, 100, 500, 750}, {2000, 100, 500, 750}},
      {"its display is gone: centred, size kept",
       {main},
       {2000, 100, 500, 750},
       {710, 145, 500, 750}},
      {"above every display: centred", {main}, {100, -900, 500, 750}, {710, 145, 500, 750}},
      {"larger than its display: fitted",
       {main, right},
       {1920, 0, 1400, 2000},
       {1920, 0, 1280, 1024}},
      {"below the least size: raised to it", {main}, {10, 10, 50, 60}, {10, 10, 240, 360}},
      {"fullscreen is carried", {main}, {100, 50, 500, 750, true}, {100, 50, 500, 750, true}},
      {"no display reported: a stand-in display", {}, {}, {27, 40, 666, 1000}},
      {"numbers at the ends of int (a damaged store): centred, fitted",
       {main},
       {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
       {0, 0, 1920, 1040}},
      {"the lowest ints: as if nothing were remembered",
       {main},
       {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
       {640, 40, 640, 960}},
      {"a far place with a sane size: centred",
       {main},
       {INT_MIN, 50, 500, 750},
       {710, 145, 500, 750}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placeWindow(c.remembered, c.displays), c.expected) << c.what;
  }
}

// The middle of the top edge decides. At x = -200 it lies at -200 + 250 = 50, on the display; at
// -600 it lies at -350, off it.
TEST(WindowPlacement, AWindowHangingOffAnEdgeStaysWhereItsTopCanBeGrabbed) {
  const std::vector<Recti> displays{{0, 0, 1920, 1080}};
  // Mostly off the left edge, but the middle of its top edge is on screen: left where it is.
  EXPECT_EQ(placeWindow({-200, 300, 500, 750}, displays).x, -200);
  // Entirely off the left edge: brought back.
  EXPECT_GE(placeWindow({-600, 300, 500, 750}, displays).x, 0);
}

}  // namespace
