/*
 * Computes bitmaps pixel by pixel from geometric formulas, without any image files. The plain
 * shapes are white with the form held in the alpha; roundedRect measures the distance to an
 * outline, and disc is its special case. drawnPicture instead averages many samples of pillowAt,
 * which gives the colour at one point. addShapePictures registers the plain shapes in the picture
 * library under their "shape." names.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/pictures.h"

namespace engine {

// `radius` must be at most half of the width and of the height, or the bounds passed to std::clamp
// below would cross.
Bitmap roundedRect(int w, int h, float radius) {
  Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance outside the rounded outline, in pixels, from the pixel centre.
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // (cx, cy) is the nearest point of the rectangle left after taking `radius` off every side.
      // Beside a straight edge only one coordinate differs, so the same formula covers edges and
      // corners.
      float cx = std::clamp(px, radius, static_cast<float>(w) - radius);
      float cy = std::clamp(py, radius, static_cast<float>(h) - radius);
      float d = std::hypot(px - cx, py - cy) - radius;
      // The edge fades over one pixel: alpha is 1 at d = -0.5, 0.5 on the outline and 0 at d =
      // 0.5.
      float a = std::clamp(0.5f - d, 0.f, 1.f);
      out.at(x, y) = packColor(Color::white().withAlpha(a));
    }
  }
  return out;
}

Bitmap disc(int diameter) {
  // With the radius at half the side the inner rectangle shrinks to a point, which leaves a
  // circle.
  return roundedRect(diameter, diameter, static_cast<float>(diameter) / 2);
}

Bitmap glow(int diameter) {
  Bitmap out(diameter, diameter);
  float r = static_cast<float>(diameter) / 2;
  for (int y = 0; y < diameter; ++y) {
    for (int x = 0; x < diameter; ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
      float a = std::clamp(1 - d, 0.f, 1.f);
      // Squaring makes the light drop quickly and fade out gently: halfway to the rim alpha is
      // 0.25, not 0.5.
      out.at(x, y) = packColor(Color::white().withAlpha(a * a));
    }
  }
  return out;
}

namespace {

// The colour of a pillow at (u, v), both -1..1 across the picture (v downwards); alpha 0 outside.
// Its edges curve in between pointed corners, it is shaded towards its edges and lower right, and
// a soft light sits at its upper left, as a stuffed pillow looks.
Color pillowAt(float u, float v) {
  constexpr float kHalfWidth = 0.94f, kHalfHeight = 0.58f;
  // The half width is 0.84 at mid-height and 0.94 at v = ±0.58; the half height likewise goes from
  // 0.46 in the middle to 0.58 at the sides. This pulls the edges in and leaves the corners
  // pointed.
  const float halfW = kHalfWidth - 0.10f * (1 - (v / kHalfHeight) * (v / kHalfHeight));
  const float halfH = kHalfHeight - 0.12f * (1 - (u / kHalfWidth) * (u / kHalfWidth));
  const float edge = std::min(halfW - std::fabs(u), halfH - std::fabs(v));
  if (edge < 0) return Color::clear();
  constexpr float kOutline = 0.05f;
  if (edge < kOutline) return Color::hex(0x56658A);
  const Color cloth = Color::hex(0xF6F7FC), shade = Color::hex(0xB9C5E0);
  // Runs from 1 at the inner side of the outline to 0 at 0.22 further in.
  const float toEdge = std::clamp(1 - (edge - kOutline) / 0.22f, 0.f, 1.f);
  const float lowerRight = std::clamp((u + v) * 0.25f + 0.3f, 0.f, 1.f);
  float t = std::clamp(toEdge * toEdge * 0.8f + lowerRight * 0.35f, 0.f, 1.f);
  const float du = (u + 0.38f) / 0.34f, dv = (v + 0.2f) / 0.16f;
  // Inside the ellipse around (-0.38, -0.2) only 30% of the shading is kept, which makes the soft
  // light.
  if (du * du + dv * dv < 1) t *= 0.3f;
  return {cloth.r + (shade.r - cloth.r) * t, cloth.g + (shade.g - cloth.g) * t,
          cloth.b + (shade.b - cloth.b) * t, 1};
}

}  // namespace

Bitmap drawnPicture(const std::string& name, int size) {
  if (name != "pillow") throw std::runtime_error("no picture is drawn as \"" + name + "\"");
  Bitmap out(size, size);
  // Each pixel averages 4 x 4 samples, so the outline is smooth.
  constexpr int kSamples = 4;
  // The picture spans 2 units, from -1 to 1; the half step added below puts each sample in the
  // middle of its small square.
  const float step = 2.f / static_cast<float>(size * kSamples);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Color sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = static_cast<float>(x * kSamples + sx) * step + step / 2 - 1;
          const float v = static_cast<float>(y * kSamples + sy) * step + step / 2 - 1;
          const Color c = pillowAt(u, v);
          // Colours are weighted by alpha, so samples outside the pillow do not darken its rim.
          // With 4 of 16 samples inside, the pixel gets the mean colour of those four and an alpha
          // of 0.25.
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      }
      // No sample hit the pillow; skipping the pixel also avoids dividing by zero.
      if (sum.a <= 0) continue;
      out.at(x, y) = packColor({sum.r / sum.a, sum.g / sum.a, sum.b / sum.a,
                                sum.a / static_cast<float>(kSamples * kSamples)});
    }
  }
  return out;
}

void addShapePictures(Pictures& pictures) {
  const int r = kRoundShapeRadius;
  // Two corners of 64 pixels and 2 pixels between them make a side of 130, so there is a straight
  // middle part between the corners.
  pictures.addPicture("shape.round", roundedRect(2 * r + 2, 2 * r + 2, static_cast<float>(r)));
  pictures.addPicture("shape.disc", disc(128));
  pictures.addPicture("shape.glow", glow(128));
  pictures.addPicture("shape.white", Bitmap(8, 8, 0xffffffffu));
}

}  // namespace engine
