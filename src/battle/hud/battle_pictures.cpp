#include "battle/hud/battle_pictures.h"

#include <algorithm>
#include <cmath>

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
      const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float alpha = std::clamp(0.5f - d, 0.f, 1.f);
      if (alpha <= 0) continue;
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
      const float a = std::clamp((d - 0.62f) / 0.38f, 0.f, 1.f);
      out.at(x, y) = engine::packColor(Color{0.85f, 0.05f, 0.05f, a * a});
    }
  }
  return out;
}

// A downward arrow head with a dark rim: "something comes in here".
Bitmap entryMark(int size) {
  const float s = static_cast<float>(size);
  return drawShape(
      size, Color::hex(0xFF5A3C), Color::hex(0x2A0A05), s * 0.07f, [s](float x, float y) {
        // Triangle pointing down: top edge, two slanted sides meeting low.
        const float top = s * 0.12f - y;
        const float cx = s / 2;
        const float slope = (s * 0.88f - s * 0.12f) / (s * 0.42f);
        const float side = (std::abs(x - cx) * slope + (y - s * 0.88f)) / std::hypot(slope, 1.f);
        return std::max(top, side);
      });
}
// Two upright bars: the pause sign.
Bitmap pauseIcon(int size) {
  const float s = static_cast<float>(size);
  return drawShape(size, Color::white(), Color::white(), 0, [s](float x, float y) {
    const float barHalf = s * 0.11f, gap = s * 0.16f, top = s * 0.18f;
    const float dy = std::abs(y - s / 2) - (s / 2 - top);
    const float dx = std::abs(std::abs(x - s / 2) - gap) - barHalf;
    return std::max(dx, dy);
  });
}
// A bright ring with a dark rim: "this one".
Bitmap targetRing(int size) {
  const float r = static_cast<float>(size) / 2;
  const float mid = r * 0.8f, half = r * 0.14f;
  return drawShape(
      size, Color::hex(0xFFE14D), Color::hex(0x3A1600), r * 0.08f,
      [r, mid, half](float x, float y) { return std::abs(std::hypot(x - r, y - r) - mid) - half; });
}
}  // namespace

Bitmap friendBase(int size) {
  const float r = static_cast<float>(size) / 2;
  return drawShape(size, kFriendColor, Color::white(), static_cast<float>(size) * 0.09f,
                   [r](float x, float y) { return std::hypot(x - r, y - r) - (r - 1); });
}

Bitmap foeBase(int size) {
  const float r = static_cast<float>(size) / 2;
  return drawShape(size, kFoeColor, Color::hex(0x1A0604), static_cast<float>(size) * 0.1f,
                   [r](float x, float y) {
                     return (std::abs(x - r) + std::abs(y - r) - (r - 1)) / std::sqrt(2.f);
                   });
}

void install(engine::Engine& engine) {
  auto* pictures = engine.getSystem<engine::Pictures>();
  if (!pictures || pictures->contains(kFriendBase)) return;
  pictures->addPicture(kFriendBase, friendBase(128));
  pictures->addPicture(kFoeBase, foeBase(128));
  pictures->addPicture(kVignette, vignette(256));
  pictures->addPicture(kEntryMark, entryMark(96));
  pictures->addPicture(kPauseIcon, pauseIcon(96));
  pictures->addPicture(kTargetRing, targetRing(128));
}

}  // namespace battle_pictures
