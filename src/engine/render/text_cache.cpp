/*
 * Lays out labels, renders them into textures and keeps these by their full key, colours included.
 * fitSize keeps its answers in a map of its own, searched for with measure, which makes no
 * textures. Both maps are stamped with the caller's frame number, by which evict drops old
 * entries. The renderer must outlive the cache, whose destructor still destroys textures.
 */
#include "engine/render/text_cache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void release(Renderer& renderer, const TextBlock& b) {
  for (TextureId id : {b.fill, b.outline, b.shadow}) {
    if (id) renderer.destroyTexture(id);
  }
}

// Works on its own copy, so one outline bitmap can serve for both the shadow and the outline.
Bitmap tinted(Bitmap b, std::uint32_t argb) {
  b.modulate(argb);
  return b;
}

int lineStep(ui::FontMetrics& m, const TextBlockKey& key) {
  return std::max(
      1, static_cast<int>(std::lround(m.lineHeight(key.size) *
                                      static_cast<float>(key.lineSpacingPercent) / 100.f)));
}

// Composes the lines into one bitmap; `grow` is the outline width (0 for the fill).
Bitmap compose(TextRasterizer& raster, const TextBlockKey& key,
               const std::vector<ui::TextLine>& lines, int blockW, int step, int grow) {
  int h = step * static_cast<int>(lines.size()) + 2 * grow;
  Bitmap block(blockW + 2 * grow, std::max(1, h));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text.empty()) continue;
    Bitmap line = raster.renderLine(lines[i].text, key.size, key.bold, grow);
    // The width without its border, so fill and outline align alike. In a block 100 wide, a
    // centred line of 40 starts at 30 in both.
    int lw = line.width - 2 * grow;
    int x = key.align == 0 ? 0 : key.align == 1 ? (blockW - lw) / 2 : blockW - lw;
    block.blendFrom(line, x, static_cast<int>(i) * step);
  }
  return block;
}

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, b] : blocks_) release(renderer_, b);
}

Vec2 TextCache::measure(const TextBlockKey& key) {
  ui::FontMetrics& m = raster_.metrics(key.bold);
  auto lines = ui::wrapText(key.text, static_cast<float>(key.wrapWidth), key.size, m);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  return {w, static_cast<float>(lineStep(m, key) * static_cast<int>(lines.size()))};
}

int TextCache::fitSize(const TextBlockKey& key, float w, float h, int minSize, long frame) {
  // The size that fits does not depend on the colours.
  TextBlockKey shape = key;
  // Cleared so that labels differing only in colour share one answer.
  shape.color = shape.outlineColor = shape.shadowColor = 0;
  auto id = std::make_pair(shape, std::make_pair(static_cast<int>(w), static_cast<int>(h)));
  auto it = fits_.find(id);
  if (it != fits_.end()) {
    it->second.lastUsed = frame;
    return it->second.size;
  }
  TextBlockKey k = key;
  // From 40 the sizes tried are 36, 32, 28 and so on. The search ends at minSize even if the text
  // still does not fit there.
  while (k.size > minSize) {
    Vec2 s = measure(k);
    if (s.x <= w + 0.5f && s.y <= h + 0.5f) break;
    k.size = std::max(minSize, k.size * 9 / 10);
  }
  fits_[id] = {k.size, frame};
  return k.size;
}

const TextBlock& TextCache::get(const TextBlockKey& key, long frame) {
  auto it = blocks_.find(key);
  if (it != blocks_.end()) {
    it->second.lastUsed = frame;
    return it->second;
  }
  ui::FontMetrics& m = raster_.metrics(key.bold);
  auto lines = ui::wrapText(key.text, static_cast<float>(key.wrapWidth), key.size, m);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  // At least one spare column beyond the measured width; empty text still gives a bitmap one pixel
  // wide.
  int blockW = std::max(1, static_cast<int>(std::ceil(w)) + 1);
  int step = lineStep(m, key);
  TextBlock b;
  Bitmap fill = compose(raster_, key, lines, blockW, step, 0);
  b.width = fill.width;
  b.height = fill.height;
  Bitmap outline;
  if (key.outline > 0) {
    outline = compose(raster_, key, lines, blockW, step, key.outline);
    b.outlinePx = key.outline;
  }
  if (key.shadowColor != 0) {
    // Made before the fill is coloured in place below, or the fill's colour would mix into the
    // shadow.
    b.shadow = renderer_.createTexture(tinted(key.outline > 0 ? outline : fill, key.shadowColor));
  }
  if (key.outline > 0) b.outline = renderer_.createTexture(tinted(outline, key.outlineColor));
  fill.modulate(key.color);
  b.fill = renderer_.createTexture(fill);
  b.lastUsed = frame;
  return blocks_.emplace(key, b).first->second;
}

void TextCache::evict(long frame, long keepFrames) {
  // With frame 500 and 120 kept, an entry last used in frame 380 stays and one from 379 goes.
  std::erase_if(fits_, [&](const auto& f) { return f.second.lastUsed < frame - keepFrames; });
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    if (it->second.lastUsed < frame - keepFrames) {
      release(renderer_, it->second);
      it = blocks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
