// A picture in memory: 32-bit pixels 0xAARRGGBB (straight alpha), rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

/// Integer pixel rectangle (top-left origin).
struct Recti {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Recti&) const = default;
};

struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  Bitmap() = default;
  Bitmap(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
  std::uint32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }

  /// Copies `src` into this bitmap at (x, y), clipped, replacing pixels.
  void copyFrom(const Bitmap& src, int x, int y);
  /// Draws `src` over this bitmap at (x, y) with alpha blending, clipped.
  void blendFrom(const Bitmap& src, int x, int y);
  /// Turns the bitmap round left to right in place.
  void mirrorX();
  /// Multiplies every channel by `argb`'s (0xAARRGGBB), as the back end tints a texture:
  /// c * m / 255, rounded down. A label drawn in its colour this way needs no tint per draw.
  void modulate(std::uint32_t argb);
  /// A grey version (luminance), alpha kept.
  Bitmap greyscale() const;
  /// Resampled to w x h (area average when shrinking, bilinear when growing).
  Bitmap scaled(int w, int h) const;
  /// Multiplies every pixel's colour by `tint`.
  void tint(Color tint);
  /// Turns every pixel's hue by `degrees` (saturation and value kept).
  void rotateHue(float degrees);
};

constexpr std::uint32_t packColor(Color c) {
  auto ch = [](float v) {
    v = v < 0 ? 0 : v > 1 ? 1 : v;
    return static_cast<std::uint32_t>(v * 255.f + 0.5f);
  };
  return (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

constexpr Color unpackColor(std::uint32_t p) {
  return {static_cast<float>((p >> 16) & 0xff) / 255.f, static_cast<float>((p >> 8) & 0xff) / 255.f,
          static_cast<float>(p & 0xff) / 255.f, static_cast<float>(p >> 24) / 255.f};
}

/// `src` over `dst`, straight alpha.
std::uint32_t blendOver(std::uint32_t dst, std::uint32_t src);

}  // namespace engine
