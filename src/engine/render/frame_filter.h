// A back end in front of another that holds a frame's drawing until it is finished, then passes
// it on only when it differs from the frame last passed on. A still screen (the title left
// alone) is then drawn once, not sixty times a second, while anything that moves, fades or
// changes text is drawn every frame as before. Textures go to the inner back end at once.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class FrameFilter : public Renderer {
 public:
  explicit FrameFilter(Renderer& inner) : inner_(inner) {}

  int width() const override { return inner_.width(); }
  int height() const override { return inner_.height(); }
  TextureId createTexture(const Bitmap& bitmap) override { return inner_.createTexture(bitmap); }
  void destroyTexture(TextureId id) override { inner_.destroyTexture(id); }
  bool updateTexture(TextureId id, const Bitmap& bitmap) override {
    const bool updated = inner_.updateTexture(id, bitmap);
    texturesChanged_ = texturesChanged_ || updated;
    return updated;
  }
  void clear(Color color) override;
  void setClip(const Rect* rect) override;
  void fillRect(Rect rect, Color color) override;
  void drawTexture(TextureId id, Recti src, Rect dst, Color tint, float degrees, bool flipX,
                   bool flipY) override;
  /// Presents what was last passed on.
  void present() override { inner_.present(); }
  Bitmap readPixels() override { return inner_.readPixels(); }

  /// Passes the frame held since the last clear on when it differs from the last one passed on
  /// (or `force`: the window lost its pixels); returns whether it did. Texture ids are never
  /// reused by the back ends, so equal calls draw equal pixels, unless a texture's pixels were
  /// replaced since: that frame is passed on.
  bool finish(bool force);

 private:
  enum class Kind { Clear, Clip, NoClip, Fill, Texture };
  struct Call {
    Kind kind;
    TextureId id = 0;
    Recti src;
    Rect dst;
    Color color;
    float degrees = 0;
    bool flipX = false, flipY = false;
    bool operator==(const Call&) const = default;
  };
  Renderer& inner_;
  std::vector<Call> frame_, shown_;
  bool anyShown_ = false;
  bool texturesChanged_ = false;
};

}  // namespace engine
