// How a frame looks to a player with red-green colour blindness: the full-strength protanopia
// and deuteranopia matrices of Machado, Oliveira and Fernandes (2009), applied in linear RGB.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/render/bitmap.h"

namespace testing_support {

enum class Vision { Normal, Protanopia, Deuteranopia };

using Matrix3 = std::array<std::array<float, 3>, 3>;

inline const Matrix3& visionMatrix(Vision v) {
  static constexpr Matrix3 kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  static constexpr Matrix3 kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                                        {0.114503f, 0.786281f, 0.099216f},
                                        {-0.003882f, -0.048116f, 1.051998f}}};
  static constexpr Matrix3 kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                          {0.280085f, 0.672501f, 0.047413f},
                                          {-0.011820f, 0.042940f, 0.968881f}}};
  switch (v) {
    case Vision::Protanopia:
      return kProtanopia;
    case Vision::Deuteranopia:
      return kDeuteranopia;
    default:
      return kNormal;
  }
}

inline float toLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float toSrgb(float c) {
  c = std::fmin(std::fmax(c, 0.f), 1.f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

/// The pixel as seen with `v`, in linear RGB.
inline std::array<float, 3> seenLinear(std::uint32_t pixel, Vision v) {
  const engine::Color c = engine::unpackColor(pixel);
  const std::array<float, 3> lin{toLinear(c.r), toLinear(c.g), toLinear(c.b)};
  const Matrix3& m = visionMatrix(v);
  std::array<float, 3> out{};
  for (size_t i = 0; i < 3; ++i) {
    out[i] = m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2];
  }
  return out;
}

/// Relative luminance (0 black, 1 white) of the pixel as seen with `v`.
inline float seenLuminance(std::uint32_t pixel, Vision v) {
  const auto l = seenLinear(pixel, v);
  return 0.2126f * std::fmax(l[0], 0.f) + 0.7152f * std::fmax(l[1], 0.f) +
         0.0722f * std::fmax(l[2], 0.f);
}

/// The whole frame as seen with `v` (for looking at it).
inline engine::Bitmap simulate(const engine::Bitmap& frame, Vision v) {
  engine::Bitmap out = frame;
  for (auto& p : out.pixels) {
    const auto l = seenLinear(p, v);
    p = engine::packColor({toSrgb(l[0]), toSrgb(l[1]), toSrgb(l[2]), engine::unpackColor(p).a});
  }
  return out;
}

}  // namespace testing_support
