/*
 * Works on pictures as rows of packed 0xAARRGGBB pixels: pasting, blending, mirroring, recolouring
 * and resampling. Pasting and blending clip the source to the target, so offsets may be negative
 * or run past the edge. greyscale() and scaled() return a new picture, while the other methods
 * change this one in place. blendOver() and modulate() use integers and round down; hue and tint
 * go through float colours, which packColor clamps and rounds to nearest.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint32_t blendOver(std::uint32_t dst, std::uint32_t src) {
  std::uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  std::uint32_t da = dst >> 24;
  // Straight alpha: out_a = sa + da (1 - sa); out_c = (sc sa + dc da (1 - sa)) / out_a.
  std::uint32_t oa = sa + da * (255 - sa) / 255;
  if (oa == 0) return 0;
  // Half-clear white 0x80ffffff over opaque black has sa = 128 and oa = 255, so each colour
  // channel is 255 * 128 / 255 = 128 and the result is 0xff808080.
  auto mix = [&](int shift) {
    std::uint32_t sc = (src >> shift) & 0xff, dc = (dst >> shift) & 0xff;
    return ((sc * sa + dc * da * (255 - sa) / 255) / oa) & 0xff;
  };
  return (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

void Bitmap::copyFrom(const Bitmap& src, int x, int y) {
  // The source columns that land inside the target: with x = -3, a source 10 wide and a target 20
  // wide, they are 3 to 9. When there are none, the return keeps std::copy from getting a reversed
  // range.
  const int sx0 = std::max(0, -x), sx1 = std::min(src.width, width - x);
  if (sx0 >= sx1) return;
  for (int sy = std::max(0, -y); sy < src.height && y + sy < height; ++sy) {
    const auto from = src.pixels.begin() + static_cast<long>(sy) * src.width;
    std::copy(from + sx0, from + sx1, pixels.begin() + static_cast<long>(y + sy) * width + x + sx0);
  }
}

void Bitmap::blendFrom(const Bitmap& src, int x, int y) {
  for (int sy = std::max(0, -y); sy < src.height && y + sy < height; ++sy) {
    for (int sx = std::max(0, -x); sx < src.width && x + sx < width; ++sx) {
      auto& d = at(x + sx, y + sy);
      const std::uint32_t p = src.at(sx, sy);
      // Over nothing the result is the source itself (or nothing where it is clear).
      d = d == 0 ? (p >> 24 ? p : 0) : blendOver(d, p);
    }
  }
}

void Bitmap::mirrorX() {
  for (int y = 0; y < height; ++y) {
    auto row = pixels.begin() + static_cast<long>(y) * width;
    std::reverse(row, row + width);
  }
}

void Bitmap::modulate(std::uint32_t argb) {
  if (argb == 0xffffffffu) return;
  const std::uint32_t ma = argb >> 24, mr = (argb >> 16) & 0xff, mg = (argb >> 8) & 0xff,
                      mb = argb & 0xff;
  for (auto& p : pixels) {
    std::uint32_t a = (p >> 24) * ma / 255, r = ((p >> 16) & 0xff) * mr / 255,
                  g = ((p >> 8) & 0xff) * mg / 255, b = (p & 0xff) * mb / 255;
    p = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

Bitmap Bitmap::greyscale() const {
  Bitmap out = *this;
  for (auto& p : out.pixels) {
    std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    // The weights add up to 256, so the shift divides by their sum and white stays 255.
    std::uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
    p = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
  }
  return out;
}

Bitmap Bitmap::scaled(int w, int h) const {
  Bitmap out(w, h);
  if (empty() || w <= 0 || h <= 0) return out;
  // Source pixels per output pixel. Halving gives 2, so x = 3 averages columns 6 and 7; doubling
  // gives 0.5, so x = 3 takes column 1 alone.
  float fx = static_cast<float>(width) / w, fy = static_cast<float>(height) / h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Average the source pixels this output pixel covers (at least one), weighting colour by
      // alpha so transparent edges do not darken.
      int x0 = static_cast<int>(x * fx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * fx));
      int y0 = static_cast<int>(y * fy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * fy));
      x1 = std::min(x1, width);
      y1 = std::min(y1, height);
      double a = 0, r = 0, g = 0, b = 0;
      int n = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          std::uint32_t p = at(sx, sy);
          double pa = (p >> 24) / 255.0;
          a += pa;
          r += ((p >> 16) & 0xff) * pa;
          g += ((p >> 8) & 0xff) * pa;
          b += (p & 0xff) * pa;
          ++n;
        }
      }
      if (n == 0 || a <= 0) continue;
      auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
      // Alpha is averaged over the n pixels but colour over the summed alpha: one opaque red and
      // one clear pixel give 0x80ff0000, still full red.
      out.at(x, y) = (c(a / n * 255) << 24) | (c(r / a) << 16) | (c(g / a) << 8) | c(b / a);
    }
  }
  return out;
}

void Bitmap::rotateHue(float degrees) {
  for (auto& p : pixels) {
    if ((p >> 24) == 0) continue;
    Color c = unpackColor(p);
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    // Greys have no hue to turn, and d is a divisor below.
    if (d <= 1e-5f) continue;
    float h = mx == c.r   ? std::fmod((c.g - c.b) / d, 6.f)
              : mx == c.g ? (c.b - c.r) / d + 2
                          : (c.r - c.g) / d + 4;
    // fmod keeps the sign of its input, so 720 is added to lift negative hues and turns above
    // zero. Red (h = 0) turned by 120 gives h = 2, which is green.
    h = std::fmod(h * 60 + degrees + 720, 360.f) / 60;
    float s = d, x = s * (1 - std::fabs(std::fmod(h, 2.f) - 1)), m = mx - s;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
      case 0:
        r = s, g = x;
        break;
      case 1:
        r = x, g = s;
        break;
      case 2:
        g = s, b = x;
        break;
      case 3:
        g = x, b = s;
        break;
      case 4:
        r = x, b = s;
        break;
      default:
        r = s, b = x;
        break;
    }
    // Adding m back restores the old smallest and largest channels, and with them saturation and
    // value.
    p = packColor({r + m, g + m, b + m, c.a});
  }
}

void Bitmap::tint(Color t) {
  for (auto& p : pixels) {
    Color c = unpackColor(p);
    p = packColor(c * t);
  }
}

}  // namespace engine
