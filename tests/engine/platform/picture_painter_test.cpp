// Pictures painted behind the first frame: the first one added is painted first, one asked
// for before its turn is painted where it is asked for, and one given up as the game closes is
// painted when it is asked for after all, never handed out half done.
#include "engine/platform/picture_painter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "presentation/backdrops.h"

namespace {

using engine::Bitmap;
using engine::platform::PicturePainter;

TEST(PicturePainterTest, PaintsTheFirstFirstAndWhatIsAskedForWhereItIsAsked) {
  PicturePainter painter;
  std::mutex mutex;
  std::vector<std::string> order;
  std::atomic<bool> release{false};
  auto paint = [&](const std::string& name, std::uint32_t colour, bool hold) {
    return [&, name, colour, hold](int threads, const std::atomic<bool>&) {
      EXPECT_GE(threads, 1);
      while (hold && !release) std::this_thread::yield();
      std::lock_guard lock(mutex);
      order.push_back(name);
      return Bitmap(2, 2, colour);
    };
  };
  // The helper is held on the first, so the third is asked for before its turn.
  painter.add("first", paint("first", 1, true));
  painter.add("second", paint("second", 2, false));
  painter.add("third", paint("third", 3, false));
  painter.start();
  EXPECT_EQ(painter.take("third").pixels[0], 3u) << "painted here, not behind the others";
  release = true;
  EXPECT_EQ(painter.take("first").pixels[0], 1u);
  EXPECT_EQ(painter.take("second").pixels[0], 2u);
  painter.finish();
  ASSERT_EQ(order.size(), 3u) << "each painted once";
  EXPECT_EQ(order[0], "third");
  EXPECT_EQ(order[1], "first");
  EXPECT_TRUE(painter.take("unknown").empty());
}

TEST(PicturePainterTest, APaintingGivenUpAsTheGameClosesIsPaintedWhenAskedFor) {
  PicturePainter painter;
  std::atomic<int> started{0};
  painter.add("meadow", [&](int threads, const std::atomic<bool>& stop) {
    ++started;
    return backdrops::paintBackdrop(backdrops::Backdrop::Meadow, 96, 144, threads, &stop);
  });
  painter.start();
  while (started == 0) std::this_thread::yield();
  painter.finish();  // stops the helper, most likely mid-painting
  const Bitmap taken = painter.take("meadow");
  EXPECT_EQ(taken.pixels, backdrops::paintBackdrop(backdrops::Backdrop::Meadow, 96, 144, 1).pixels);
}

TEST(PicturePainterTest, AStoppedPaintingIsEmpty) {
  const std::atomic<bool> stop{true};
  EXPECT_TRUE(backdrops::paintBackdrop(backdrops::Backdrop::Universe, 96, 144, 3, &stop).empty());
  const std::atomic<bool> go{false};
  EXPECT_EQ(backdrops::paintBackdrop(backdrops::Backdrop::Universe, 96, 144, 3, &go).pixels,
            backdrops::paintBackdrop(backdrops::Backdrop::Universe, 96, 144, 1).pixels)
      << "painted a few rows at a time, the same picture";
}

}  // namespace
