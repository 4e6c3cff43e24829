// The drawing back end: the window's accelerated renderer or an offscreen software surface.
// Both take the same calls, so they draw the same frame. Coordinates are pixels with the origin
// at the top-left corner (the frame renderer converts from screen space).
#pragma once

#include <cmath>

#include "engine/math.h"
#include "engine/render/bitmap.h"

namespace engine {

using TextureId = int;

/// `r` on whole pixels: the size rounded first, then the corner, so equal sizes stay equal
/// wherever they fall. The software back end copies a whole-pixel rectangle of the source's
/// own size without scaling or filtering, which is many times faster.
inline Rect snapped(Rect r) {
  return {std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
}

class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Output size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// Uploads a bitmap; the id stays valid until destroyed (0 = failure).
  virtual TextureId createTexture(const Bitmap& bitmap) = 0;
  virtual void destroyTexture(TextureId id) = 0;
  /// Replaces the pixels of a texture with a bitmap of its very size, keeping its id; false
  /// when this back end cannot (the caller then makes a new texture).
  virtual bool updateTexture(TextureId id, const Bitmap& bitmap) {
    (void)id;
    (void)bitmap;
    return false;
  }
  /// Starts a frame cleared to `color`.
  virtual void clear(Color color) = 0;
  /// Restricts drawing to `rect` (nullptr = the whole output).
  virtual void setClip(const Rect* rect) = 0;
  virtual void fillRect(Rect rect, Color color) = 0;
  /// Draws `src` of a texture into `dst`, tinted (colour x texture), rotated by `degrees`
  /// clockwise about the centre of `dst`, optionally mirrored.
  virtual void drawTexture(TextureId id, Recti src, Rect dst, Color tint, float degrees = 0,
                           bool flipX = false, bool flipY = false) = 0;
  /// Shows the frame (a window) or finishes it (offscreen).
  virtual void present() = 0;
  /// The pixels of the current frame.
  virtual Bitmap readPixels() = 0;
  /// Draw calls since the last clear (for measurements).
  int drawCalls = 0;
};

}  // namespace engine
