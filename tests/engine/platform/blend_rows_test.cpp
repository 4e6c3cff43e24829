// The software back end's own copies: the wide and narrow blend loops give SDL's pixels (the
// plain per-pixel blend) at every length and alignment, the rows' visible runs hold every pixel
// that is not clear, and a copy through them draws what SDL's own copy draws.
#include "engine/platform/blend_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/platform/sdl_renderer.h"

namespace {

using engine::platform::blendPlain;
using engine::platform::VisibleRuns;

// Clear, opaque and part-clear pixels in runs, as a picture's edges have them.
std::vector<std::uint32_t> picturePixels(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t colour = random() & 0xffffffu;
    switch ((i / 5 + random() % 2) % 3) {
      case 0:
        out[i] = colour;
        break;
      case 1:
        out[i] = 0xff000000u | colour;
        break;
      default:
        out[i] = (random() << 24) | colour;
        break;
    }
  }
  return out;
}

TEST(BlendRowsTest, BothLoopsMatchThePlainBlendAtEveryLengthAndOffset) {
  const auto source = picturePixels(160, 1);
  const auto target = picturePixels(160, 2);
  for (int offset = 0; offset < 9; ++offset) {
    for (int n = 0; n <= 40; ++n) {
      std::vector<std::uint32_t> expected = target, wide = target, narrow = target;
      for (int x = 0; x < n; ++x) {
        const auto at = static_cast<std::size_t>(offset) + static_cast<std::size_t>(x);
        expected[at] = blendPlain(target[at], source[at]);
      }
      engine::platform::blendRow(wide.data() + offset, source.data() + offset, n);
      engine::platform::blendRowNarrow(narrow.data() + offset, source.data() + offset, n);
      ASSERT_EQ(wide, expected) << "offset " << offset << ", " << n << " pixels";
      ASSERT_EQ(narrow, expected) << "offset " << offset << ", " << n << " pixels";
    }
  }
}

std::vector<std::pair<int, int>> runsOf(const VisibleRuns& runs, int row, int from, int to) {
  std::vector<std::pair<int, int>> out;
  runs.forRow(row, from, to, [&](int begin, int end) { out.emplace_back(begin, end); });
  return out;
}

TEST(VisibleRunsTest, RowsKeepTheirVisibleGroupsOfFourJoiningShortGaps) {
  // Opaque, half clear, and a clear white.
  const std::uint32_t o = 0xff102030u, h = 0x80102030u, c = 0x00ffffffu;
  constexpr int kWidth = 24;
  const std::vector<std::vector<std::uint32_t>> rows = {
      std::vector<std::uint32_t>(kWidth, c),                                     // all clear
      {c, c, o, h, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, h, o, c, c},  // far apart
      {c, o, c, c, c, h, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, o},  // a short gap
      std::vector<std::uint32_t>(kWidth, o),                                     // all shown
  };
  std::vector<std::uint32_t> pixels;
  for (const auto& r : rows) pixels.insert(pixels.end(), r.begin(), r.end());
  const VisibleRuns runs(pixels.data(), kWidth, static_cast<int>(rows.size()), kWidth);
  using Runs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(runsOf(runs, 0, 0, kWidth), Runs{});
  EXPECT_EQ(runsOf(runs, 1, 0, kWidth), (Runs{{0, 4}, {20, 24}}));
  EXPECT_EQ(runsOf(runs, 2, 0, kWidth), (Runs{{0, 8}, {20, 24}}));
  EXPECT_EQ(runsOf(runs, 3, 0, kWidth), (Runs{{0, kWidth}}));
  // Cut to the part a copy draws.
  EXPECT_EQ(runsOf(runs, 1, 3, 21), (Runs{{3, 4}, {20, 21}}));
  EXPECT_EQ(runsOf(runs, 3, 5, 9), (Runs{{5, 9}}));
  EXPECT_EQ(runsOf(runs, 2, 9, 19), Runs{});
  // A last group cut by the picture's edge.
  const std::vector<std::uint32_t> narrow = {c, c, c, c, c, o};
  EXPECT_EQ(runsOf(VisibleRuns(narrow.data(), 6, 1, 6), 0, 0, 6), (Runs{{4, 6}}));
}

// The renderer's direct copy (whole pixels, unturned) against SDL's own copy of the same
// picture, mirrored twice: once in the pixels, once by the copy, which SDL draws itself.
TEST(VisibleRunsTest, DirectCopiesDrawWhatSdlDraws) {
  constexpr int kSide = 37;
  engine::Bitmap picture(kSide, kSide), mirrored(kSide, kSide), backdrop(96, 96);
  picture.pixels = picturePixels(picture.pixels.size(), 3);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const auto row = static_cast<std::size_t>(y) * kSide;
      mirrored.pixels[row + static_cast<std::size_t>(kSide - 1 - x)] =
          picture.pixels[row + static_cast<std::size_t>(x)];
    }
  }
  backdrop.pixels = picturePixels(backdrop.pixels.size(), 4);
  for (auto& p : backdrop.pixels) p |= 0xff000000u;
  for (const engine::Color tint : {engine::Color::white(), engine::Color{0.8f, 0.5f, 0.3f, 0.6f}}) {
    auto draw = [&](bool direct) {
      auto made = engine::platform::SdlRenderer::offscreen(96, 96);
      engine::Renderer& renderer = *made;
      const engine::TextureId back = renderer.createTexture(backdrop);
      const engine::TextureId id = renderer.createTexture(direct ? picture : mirrored);
      renderer.clear(engine::Color::black());
      renderer.drawTexture(back, {0, 0, 96, 96}, {0, 0, 96, 96}, engine::Color::white());
      // Inside, and cut by the frame's edge.
      for (const engine::Rect at : {engine::Rect{20, 30, kSide, kSide}, {-9, 70, kSide, kSide}}) {
        renderer.drawTexture(id, {0, 0, kSide, kSide}, at, tint, 0, !direct);
      }
      return renderer.readPixels().pixels;
    };
    EXPECT_EQ(draw(true), draw(false)) << "tint alpha " << tint.a;
  }
}

}  // namespace
