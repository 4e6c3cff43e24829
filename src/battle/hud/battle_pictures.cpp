/*
 * Paints the battle's marks pixel by pixel and registers them by name with the engine's picture
 * system. The simple shapes are distance functions handed to drawShape, which turns distance into
 * fill, rim and soft edge; the vignette computes its alpha directly, and rimOf measures distances
 * from the solid pixels of an existing picture. install adds the fixed marks in one go, while
 * rimPicture registers a rim when it is first asked for and leaves the painting until the pixels
 * are needed. rimOf, rimPicture and rimScale must use the same kRimPixels padding, or a rim would
 * not fit round its picture.
 */
#include "battle/hud/battle_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/pictures.h"

namespace battle_pictures {

namespace {
using engine::Bitmap;
using engine::Color;

// `inside(x, y)` is a signed distance in pixels (negative inside); `fill` inside, `rim` on the
// outer `rimWidth` pixels, anti-aliased at both edges.
template <class Distance>
Bitmap drawShape(int size, Color fill, Color rim, float rimWidth, Distance distance) {
  Bitmap out(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured at the pixel's centre, hence the half.
      const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // The edge is one pixel wide: a distance of -0.5 gives full alpha, 0 gives half and 0.5
      // gives none.
      const float alpha = std::clamp(0.5f - d, 0.f, 1.f);
      if (alpha <= 0) continue;
      // The same one-pixel blend, moved inwards by rimWidth. With a rim of 5, a distance of -6 is
      // pure fill, -5 an even mix and -4 pure rim.
      const float rimShare = std::clamp(d + rimWidth + 0.5f, 0.f, 1.f);
      Color c{fill.r + (rim.r - fill.r) * rimShare, fill.g + (rim.g - fill.g) * rimShare,
              fill.b + (rim.b - fill.b) * rimShare, alpha};
      out.at(x, y) = engine::packColor(c);
    }
  }
  return out;
}

Bitmap vignette(int size) {
  Bitmap out(size, size);
  const float r = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - r) / r;
      const float dy = (static_cast<float>(y) + 0.5f - r) / r;
      // Clear in the middle, red towards the edges and strongest in the corners.
      const float d = std::max(std::abs(dx), std::abs(dy)) * 0.7f + std::hypot(dx, dy) * 0.3f;
      // Nothing shows up to 0.62, and squaring makes the red come in slowly: at 0.81 the share is
      // 0.5 and the alpha 0.25.
      const float a = std::clamp((d - 0.62f) / 0.38f, 0.f, 1.f);
      out.at(x, y) = engine::packColor(Color{0.85f, 0.05f, 0.05f, a * a});
    }
  }
  return out;
}

// An arrow head with a dark rim, pointing down or up.
Bitmap arrowHead(int size, Color fill, Color rim, bool down) {
  const float s = static_cast<float>(size);
  return drawShape(size, fill, rim, s * 0.07f, [s, down](float x, float fromTop) {
    const float y = down ? fromTop : s - fromTop;
    // Triangle pointing down: top edge, two slanted sides meeting low.
    const float top = s * 0.12f - y;
    const float cx = s / 2;
    // The sides drop 0.76 of the size over a half width of 0.42. Dividing by the hypotenuse below
    // turns the result into true pixels across the slanted side, so the rim is as wide there as
    // along the top edge.
    const float slope = (s * 0.88f - s * 0.12f) / (s * 0.42f);
    const float side = (std::abs(x - cx) * slope + (y - s * 0.88f)) / std::hypot(slope, 1.f);
    return std::max(top, side);
  });
}
// "Something comes in here".
Bitmap entryMark(int size) {
  return arrowHead(size, Color::hex(0xFF5A3C), Color::hex(0x2A0A05), true);
}
// Two upright bars: the pause sign.
Bitmap pauseIcon(int size) {
  const float s = static_cast<float>(size);
  return drawShape(size, Color::white(), Color::white(), 0, [s](float x, float y) {
    const float barHalf = s * 0.11f, gap = s * 0.16f, top = s * 0.18f;
    const float dy = std::abs(y - s / 2) - (s / 2 - top);
    // The two absolute values fold both bars into one test. At size 96 each bar's middle is 15.4
    // pixels from the centre and its half width is 10.6, which leaves about 9.6 pixels between the
    // bars.
    const float dx = std::abs(std::abs(x - s / 2) - gap) - barHalf;
    return std::max(dx, dy);
  });
}
// A bright ring with a dark rim: "this one".
Bitmap targetRing(int size) {
  const float r = static_cast<float>(size) / 2;
  // At size 128 the band runs from about 42 to 60 pixels from the centre. The distance is taken
  // from the band's middle line, so the dark rim appears on its inner and its outer edge.
  const float mid = r * 0.8f, half = r * 0.14f;
  return drawShape(
      size, Color::hex(0xFFE14D), Color::hex(0x3A1600), r * 0.08f,
      [r, mid, half](float x, float y) { return std::abs(std::hypot(x - r, y - r) - mid) - half; });
}
}  // namespace

Bitmap friendBase(int size) {
  const float r = static_cast<float>(size) / 2;
  // The radius stops one pixel short of the border, which leaves room for the soft edge.
  return drawShape(size, kFriendColor, Color::white(), static_cast<float>(size) * 0.09f,
                   [r](float x, float y) { return std::hypot(x - r, y - r) - (r - 1); });
}

Bitmap foeBase(int size) {
  const float r = static_cast<float>(size) / 2;
  return drawShape(size, kFoeColor, Color::hex(0x1A0604), static_cast<float>(size) * 0.1f,
                   [r](float x, float y) {
                     // The sum of both offsets grows by the square root of 2 for each pixel across
                     // a slanted side, so the division gives the real distance that the rim width
                     // relies on.
                     return (std::abs(x - r) + std::abs(y - r) - (r - 1)) / std::sqrt(2.f);
                   });
}

Bitmap rimOf(const Bitmap& picture) {
  const int pad = kRimPixels;
  const int w = picture.width + 2 * pad, h = picture.height + 2 * pad;
  // Chamfer distance (3-4 steps, a third of a pixel's accuracy) from the picture's solid
  // pixels, in two passes: cheap enough to make every rim at its first showing.
  constexpr int kFar = 1 << 28;
  // kFar is far above any real distance, yet low enough that adding a step cost cannot overflow an
  // int. A picture without solid pixels keeps it everywhere and yields an empty rim.
  std::vector<int> d(static_cast<size_t>(w) * static_cast<size_t>(h), kFar);
  const auto at = [w](int x, int y) {
    return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
  };
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Pixels at least half opaque count as solid, so a faint fringe does not push the rim
      // outwards.
      if (engine::unpackColor(picture.at(x, y)).a >= 0.5f) d[at(x + pad, y + pad)] = 0;
    }
  }
  const auto relax = [&](int x, int y, int dx, int dy, int cost) {
    const int nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
    d[at(x, y)] = std::min(d[at(x, y)], d[at(nx, ny)] + cost);
  };
  // The order matters: this pass reads the left and upper neighbours it has just settled, and the
  // second runs backwards to bring distances from the right and below. A pixel two across and one
  // down from a solid one costs 3 + 4 = 7, or 2.33 pixels against a true 2.24.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      relax(x, y, -1, 0, 3);
      relax(x, y, -1, -1, 4);
      relax(x, y, 0, -1, 3);
      relax(x, y, 1, -1, 4);
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      relax(x, y, 1, 0, 3);
      relax(x, y, 1, 1, 4);
      relax(x, y, 0, 1, 3);
      relax(x, y, -1, 1, 4);
    }
  }
  Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float distance = static_cast<float>(d[at(x, y)]) / 3;
      // Solid pixels have distance 0 and are painted as well, so the result is a filled white
      // silhouette, wider than the picture by the padding and soft at its edge.
      const float alpha = std::clamp(static_cast<float>(pad) + 0.5f - distance, 0.f, 1.f);
      if (alpha > 0) out.at(x, y) = engine::packColor(Color{1, 1, 1, alpha});
    }
  }
  return out;
}

std::string rimPicture(engine::Engine& engine, const std::string& picture) {
  auto* pictures = engine.getSystem<engine::Pictures>();
  if (!pictures || picture.empty()) return {};
  std::string name = "battle.rim." + picture;
  if (pictures->contains(name)) return name;
  const engine::PictureInfo* source = pictures->find(picture);
  if (!source) return {};
  // The size announced here has to match what rimOf returns later. The painter keeps its own copy
  // of the name, because the caller's string may be gone by then.
  pictures->addLazyPicture(name, source->src.w + 2 * kRimPixels, source->src.h + 2 * kRimPixels,
                           [pictures, picture] { return rimOf(pictures->pixels(picture)); });
  return name;
}

engine::Vec2 rimScale(const engine::Engine& engine, const std::string& picture) {
  const engine::Pictures* pictures = engine::Pictures::of(engine);
  const engine::PictureInfo* source = pictures ? pictures->find(picture) : nullptr;
  // Guards the divisions below; a scale of 1 leaves the size as it is. With a padding of 4, a
  // picture 64 wide would give 72 / 64 = 1.125.
  if (!source || source->src.w <= 0 || source->src.h <= 0) return {1, 1};
  return {static_cast<float>(source->src.w + 2 * kRimPixels) / static_cast<float>(source->src.w),
          static_cast<float>(source->src.h + 2 * kRimPixels) / static_cast<float>(source->src.h)};
}

void install(engine::Engine& engine) {
  auto* pictures = engine.getSystem<engine::Pictures>();
  // One name stands for the whole set, which makes repeated calls cheap, so every fixed mark has
  // to be added in this same function.
  if (!pictures || pictures->contains(kFriendBase)) return;
  pictures->addPicture(kFriendBase, friendBase(128));
  pictures->addPicture(kFoeBase, foeBase(128));
  pictures->addPicture(kVignette, vignette(256));
  pictures->addPicture(kEntryMark, entryMark(96));
  pictures->addPicture(kPauseIcon, pauseIcon(96));
  pictures->addPicture(kTargetRing, targetRing(128));
  // The badges differ in direction as well as colour: friends point up and foes down.
  pictures->addPicture(kFriendBadge, arrowHead(64, kFriendSide, Color::hex(0x06263A), false));
  pictures->addPicture(kFoeBadge, arrowHead(64, kFoeSide, Color::hex(0x2A0A05), true));
}

}  // namespace battle_pictures
