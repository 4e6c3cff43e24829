#include "dialogue/talk_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/pictures.h"

namespace {

constexpr engine::Color kRim{0.16f, 0.12f, 0.1f, 1};

// A picture from a signed distance (negative inside, in pixels): white inside, a dark rim
// `rim` pixels wide along the edge, anti-aliased over one pixel.
engine::Bitmap fromDistance(int size, float rim, const std::function<float(float, float)>& sd) {
  engine::Bitmap out(size, size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = sd(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float cover = std::clamp(0.5f - d, 0.f, 1.f);
      if (cover <= 0) continue;
      const float inner = std::clamp(-d - rim + 0.5f, 0.f, 1.f);
      const engine::Color c = engine::lerp(kRim, engine::Color::white(), inner);
      out.at(x, y) = engine::packColor(c.withAlpha(cover));
    }
  }
  return out;
}

}  // namespace

engine::Bitmap talkArrowBitmap(int size) {
  const float s = static_cast<float>(size);
  // A shaft from the top into a triangular head whose tip touches the bottom (rows go down).
  const float shaftHalf = s * 0.14f, headTop = s * 0.45f, headHalf = s * 0.42f, tip = s * 0.94f;
  const float cx = s / 2;
  return fromDistance(size, s * 0.05f, [=](float x, float y) {
    const float shaft =
        std::max(std::abs(x - cx) - shaftHalf, std::max(s * 0.06f - y, y - headTop - 1));
    // Inside the head: below its top edge and inside both slanted edges.
    const float slope = headHalf / (tip - headTop);
    const float edge = (std::abs(x - cx) - (tip - y) * slope) / std::sqrt(1 + slope * slope);
    const float head = std::max(headTop - y, edge);
    return std::min(shaft, head);
  });
}

engine::Bitmap talkHandBitmap(int size) {
  const float s = static_cast<float>(size);
  const float c = s / 2;
  return fromDistance(size, s * 0.04f, [=](float x, float y) {
    const float r = std::hypot(x - c, y - c);
    const float dot = r - s * 0.2f;
    const float ring = std::abs(r - s * 0.4f) - s * 0.05f;
    return std::min(dot, ring);
  });
}

void addTalkPictures(engine::Pictures& pictures) {
  if (!pictures.contains(kTalkArrowPicture)) {
    pictures.addPicture(kTalkArrowPicture, talkArrowBitmap(128));
  }
  if (!pictures.contains(kTalkHandPicture)) {
    pictures.addPicture(kTalkHandPicture, talkHandBitmap(128));
  }
}
