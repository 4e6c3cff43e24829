// Rendered text labels kept as textures until their text or look changes (or they go unused).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/text_raster.h"

namespace engine {

struct TextBlockKey {
  std::string text;
  int size = 0;
  int wrapWidth = 0;  ///< pixels; 0 = no wrapping
  int align = 0;      ///< 0 left, 1 centre, 2 right
  int outline = 0;    ///< pixels
  int lineSpacingPercent = 100;
  bool bold = false;
  // The colours the block is rendered in (0xAARRGGBB), so that drawing it needs no tint: the
  // back end's tinted copy is many times slower than a plain one.
  std::uint32_t color = 0xffffffffu;
  std::uint32_t outlineColor = 0xff000000u;  ///< used when outline > 0
  std::uint32_t shadowColor = 0;             ///< 0 = no shadow
  bool operator<(const TextBlockKey& o) const {
    return std::tie(text, size, wrapWidth, align, outline, lineSpacingPercent, bold, color,
                    outlineColor, shadowColor) < std::tie(o.text, o.size, o.wrapWidth, o.align,
                                                          o.outline, o.lineSpacingPercent, o.bold,
                                                          o.color, o.outlineColor, o.shadowColor);
  }
};

struct TextBlock {
  TextureId fill = 0;
  TextureId outline = 0;
  /// The shadow: the outline's shape (or the fill's without one) in the shadow colour.
  TextureId shadow = 0;
  int width = 0, height = 0;
  /// Where the fill sits inside the block (the outline texture is larger by 2 x outline).
  int outlinePx = 0;
  long lastUsed = 0;
};

class TextCache {
 public:
  TextCache(Renderer& renderer, TextRasterizer& raster) : renderer_(renderer), raster_(raster) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The block for `key`, rendered on first use.
  const TextBlock& get(const TextBlockKey& key, long frame);
  /// Size in pixels of the block without rendering it.
  Vec2 measure(const TextBlockKey& key);
  /// The largest size from key.size down to `minSize` (steps of a tenth) at which the block
  /// fits w x h pixels; remembered until unused.
  int fitSize(const TextBlockKey& key, float w, float h, int minSize, long frame);
  /// Drops blocks not used since `frame - keepFrames`, looking at those alone: the least
  /// recently used come first.
  void evict(long frame, long keepFrames = 120);
  size_t size() const { return blocks_.size(); }
  /// Textures of dropped blocks kept for new ones.
  size_t spares() const { return spares_.size(); }

 private:
  using FitKey = std::pair<TextBlockKey, std::pair<int, int>>;
  // Each entry's place in its use order (least recently used first), moved to the end on use.
  struct Kept {
    TextBlock block;
    std::list<const TextBlockKey*>::iterator place;
  };
  struct Fit {
    int size;
    long lastUsed;
    std::list<const FitKey*>::iterator place;
  };
  /// A texture of `bitmap`: a spare one of its size given its pixels, else a new one.
  TextureId upload(const Bitmap& bitmap);
  /// Keeps the block's textures as spares (a label whose text changes is usually drawn at the
  /// same size again), or lets them go when there are enough.
  void retire(const TextBlock& block);
  Renderer& renderer_;
  TextRasterizer& raster_;
  std::map<TextBlockKey, Kept> blocks_;
  std::multimap<std::pair<int, int>, TextureId> spares_;  // by width and height
  std::list<const TextBlockKey*> blocksByUse_;
  std::map<FitKey, Fit> fits_;
  std::list<const FitKey*> fitsByUse_;
};

}  // namespace engine
