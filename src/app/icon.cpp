/*
 * Composes the icon in two layers inside one square bitmap. The backdrop comes first, a vertical
 * gradient whose alpha is cut to a rounded square, and the hero picture is then scaled and blended
 * over its middle. The helpers keep no state, so the result depends only on the pictures and size
 * passed in.
 */
#include "app/icon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/pictures.h"

namespace app {
namespace {

constexpr const char* kHeroPicture = "card.Player";

// Coverage of pixel (x, y) by a rounded square of side `size` and corner radius `radius`,
// sampled 4x4 so the small sizes keep smooth corners.
float roundedCoverage(int x, int y, float size, float radius) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.f;
      const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.f;
      // dx and dy are zero between the corner centres, so only samples near a corner can fail the
      // circle test. With size 64 and radius 12.8, the sample at (0.125, 0.125) gives 12.675 for
      // both, and 321 exceeds 163.84, so it is outside.
      const float dx = std::max({radius - px, px - (size - radius), 0.f});
      const float dy = std::max({radius - py, py - (size - radius), 0.f});
      if (dx * dx + dy * dy <= radius * radius) ++inside;
    }
  }
  return static_cast<float>(inside) / 16.f;
}

// `src` at w x h: area averaged when shrinking, bilinear (colour weighted by alpha) when growing,
// so the large icons are smooth rather than blocky; the pictures are drawn at 128 pixels.
engine::Bitmap resized(const engine::Bitmap& src, int w, int h) {
  if (w <= src.width && h <= src.height) return src.scaled(w, h);
  engine::Bitmap out(w, h);
  auto channel = [](std::uint32_t p, int shift) {
    return static_cast<float>((p >> shift) & 0xff) / 255.f;
  };
  for (int y = 0; y < h; ++y) {
    // The half-pixel shifts line up pixel centres: growing 128 rows to 256, row 1 reads from 0.25,
    // while row 0 would read from -0.25 and is clamped to 0.
    const float sy = std::clamp(
        (static_cast<float>(y) + 0.5f) * static_cast<float>(src.height) / static_cast<float>(h) -
            0.5f,
        0.f, static_cast<float>(src.height - 1));
    const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, src.height - 1);
    const float ty = sy - static_cast<float>(y0);
    for (int x = 0; x < w; ++x) {
      const float sx = std::clamp(
          (static_cast<float>(x) + 0.5f) * static_cast<float>(src.width) / static_cast<float>(w) -
              0.5f,
          0.f, static_cast<float>(src.width - 1));
      const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, src.width - 1);
      const float tx = sx - static_cast<float>(x0);
      const std::uint32_t corners[4] = {src.at(x0, y0), src.at(x1, y0), src.at(x0, y1),
                                        src.at(x1, y1)};
      const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
      float a = 0, r = 0, g = 0, b = 0;
      for (int i = 0; i < 4; ++i) {
        // Weighting by alpha keeps the colour of transparent neighbours from tinting the edges;
        // dividing by the summed alpha below undoes it, and a zero sum is skipped to avoid
        // dividing by zero.
        const float wa = weights[i] * channel(corners[i], 24);
        a += wa;
        r += wa * channel(corners[i], 16);
        g += wa * channel(corners[i], 8);
        b += wa * channel(corners[i], 0);
      }
      if (a > 0) out.at(x, y) = engine::packColor({r / a, g / a, b / a, a});
    }
  }
  return out;
}

}  // namespace

engine::Bitmap drawIcon(const engine::Pictures& pictures, int size) {
  if (!pictures.contains(kHeroPicture)) {
    throw std::runtime_error(std::string("the icon's picture \"") + kHeroPicture + "\" is missing");
  }
  const float side = static_cast<float>(size);
  const engine::Color top = engine::Color::hex(0x3A2F6B), bottom = engine::Color::hex(0xE08A4F);
  engine::Bitmap icon(size, size);
  for (int y = 0; y < size; ++y) {
    const engine::Color row = engine::lerp(top, bottom, static_cast<float>(y) / side);
    for (int x = 0; x < size; ++x) {
      engine::Color c = row;
      c.a = roundedCoverage(x, y, side, side * 0.2f);
      icon.at(x, y) = engine::packColor(c);
    }
  }
  // Size 64 gives 52, leaving a margin of 6; the minimum of 1 matters at size 1, where the
  // division yields 0.
  const int inner = std::max(1, size * 13 / 16);
  const engine::Bitmap hero = resized(pictures.pixels(kHeroPicture), inner, inner);
  icon.blendFrom(hero, (size - inner) / 2, (size - inner) / 2);
  return icon;
}

}  // namespace app
