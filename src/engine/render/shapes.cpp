/*
 * Paints each shape pixel by pixel in white, with an alpha worked out from the distance between
 * the pixel's centre and the shape. A disc is a rounded square whose radius is half its side.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pictures.h"

namespace engine {

Bitmap roundedRect(int w, int h, float radius) {
  Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance outside the rounded outline, in pixels, from the pixel centre.
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // The nearest point of the inner rectangle joining the corner centres. The radius may be at
      // most half of each side, or clamp's bounds would cross.
      float cx = std::clamp(px, radius, static_cast<float>(w) - radius);
      float cy = std::clamp(py, radius, static_cast<float>(h) - radius);
      float d = std::hypot(px - cx, py - cy) - radius;
      // A ramp one pixel wide across the outline: d = -0.5 is opaque, 0 is half, 0.5 is clear.
      float a = std::clamp(0.5f - d, 0.f, 1.f);
      out.at(x, y) = packColor(Color::white().withAlpha(a));
    }
  }
  return out;
}

Bitmap disc(int diameter) {
  return roundedRect(diameter, diameter, static_cast<float>(diameter) / 2);
}

Bitmap glow(int diameter) {
  Bitmap out(diameter, diameter);
  float r = static_cast<float>(diameter) / 2;
  for (int y = 0; y < diameter; ++y) {
    for (int x = 0; x < diameter; ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
      float a = std::clamp(1 - d, 0.f, 1.f);
      // Squaring softens the fall-off: halfway out, alpha is 0.25.
      out.at(x, y) = packColor(Color::white().withAlpha(a * a));
    }
  }
  return out;
}

void addShapePictures(Pictures& pictures) {
  const int r = kRoundShapeRadius;
  pictures.addPicture("shape.round", roundedRect(2 * r + 2, 2 * r + 2, static_cast<float>(r)));
  pictures.addPicture("shape.disc", disc(128));
  pictures.addPicture("shape.glow", glow(128));
  pictures.addPicture("shape.white", Bitmap(8, 8, 0xffffffffu));
}

}  // namespace engine
