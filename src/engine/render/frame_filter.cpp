/*
 * Records a frame as a list of calls instead of drawing it. A frame must open with clear(), which
 * empties the list; the calls after it are appended in order, and finish() either drops out or
 * replays them in that same order and keeps the list for the next comparison.
 */
#include "engine/render/frame_filter.h"

namespace engine {

void FrameFilter::clear(Color color) {
  frame_.clear();
  drawCalls = 0;
  frame_.push_back({Kind::Clear, 0, {}, {}, color});
}

void FrameFilter::setClip(const Rect* rect) {
  if (rect) {
    frame_.push_back({Kind::Clip, 0, {}, *rect});
  } else {
    frame_.push_back({Kind::NoClip});
  }
}

void FrameFilter::fillRect(Rect rect, Color color) {
  ++drawCalls;
  frame_.push_back({Kind::Fill, 0, {}, rect, color});
}

void FrameFilter::drawTexture(TextureId id, Recti src, Rect dst, Color tint, float degrees,
                              bool flipX, bool flipY) {
  ++drawCalls;
  frame_.push_back({Kind::Texture, id, src, dst, tint, degrees, flipX, flipY});
}

bool FrameFilter::finish(bool force) {
  // Without anyShown_ an empty first frame would equal the empty shown_ and be held back.
  if (!force && !texturesChanged_ && anyShown_ && frame_ == shown_) return false;
  texturesChanged_ = false;
  for (const Call& c : frame_) {
    switch (c.kind) {
      case Kind::Clear:
        inner_.clear(c.color);
        break;
      case Kind::Clip:
        inner_.setClip(&c.dst);
        break;
      case Kind::NoClip:
        inner_.setClip(nullptr);
        break;
      case Kind::Fill:
        inner_.fillRect(c.dst, c.color);
        break;
      case Kind::Texture:
        inner_.drawTexture(c.id, c.src, c.dst, c.color, c.degrees, c.flipX, c.flipY);
        break;
    }
  }
  std::swap(frame_, shown_);
  anyShown_ = true;
  return true;
}

}  // namespace engine
