/*
 * Renders wrapped text into textures and keeps them by key, so text that stays the same is drawn
 * again without being rasterized. Blocks and fitted sizes each live in a map with a list ordered
 * by last use: get and fitSize move what they touch to the end, and evict drops old entries from
 * the front. Textures of dropped blocks become spares by size, which upload refills before it
 * creates new ones. Frame numbers passed in must not decrease, or the lists would no longer be in
 * order of age.
 */
#include "engine/render/text_cache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// An id of 0 marks a layer the block lacks, or one whose upload failed.
void release(Renderer& renderer, const TextBlock& b) {
  for (TextureId id : {b.fill, b.outline, b.shadow}) {
    if (id) renderer.destroyTexture(id);
  }
}

// Spare textures kept for new blocks: about a busy screen's changing labels.
constexpr std::size_t kMaxSpares = 192;

// Takes the bitmap by value, so the caller's pixels stay untinted and can serve for another layer.
Bitmap tinted(Bitmap b, std::uint32_t argb) {
  b.modulate(argb);
  return b;
}

// At least 1, so lines advance even at a tiny size or spacing. A line height of 20 at 150 percent
// gives 30.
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
    // An empty line draws nothing but still takes up its row, since rows are placed by index.
    if (lines[i].text.empty()) continue;
    Bitmap line = raster.renderLine(lines[i].text, key.size, key.bold, grow);
    int lw = line.width - 2 * grow;
    // Alignment goes by the width without the outline margins. With a block of 101 and a line of
    // 61, x is 0, 20 or 40 for left, centre and right.
    int x = key.align == 0 ? 0 : key.align == 1 ? (blockW - lw) / 2 : blockW - lw;
    block.blendFrom(line, x, static_cast<int>(i) * step);
  }
  return block;
}

}  // namespace

// A texture belongs either to a live block or to the spares, so both are emptied here, while the
// renderer must still exist.
TextCache::~TextCache() {
  for (auto& [key, kept] : blocks_) release(renderer_, kept.block);
  for (auto& [size, id] : spares_) renderer_.destroyTexture(id);
}

// Only wraps and measures, without rendering or uploading, so fitSize can call it repeatedly.
// Outline margins are not counted.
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
  shape.color = shape.outlineColor = shape.shadowColor = 0;
  // The box is keyed in whole pixels, so widths of 100.2 and 100.9 share the answer found first.
  auto id = std::make_pair(shape, std::make_pair(static_cast<int>(w), static_cast<int>(h)));
  auto it = fits_.find(id);
  if (it != fits_.end()) {
    it->second.lastUsed = frame;
    fitsByUse_.splice(fitsByUse_.end(), fitsByUse_, it->second.place);
    return it->second.size;
  }
  TextBlockKey k = key;
  // Shrinks by about a tenth each time: 40, 36, 32, 28. The result at minSize is not measured, so
  // the text may still be larger than the box.
  while (k.size > minSize) {
    Vec2 s = measure(k);
    if (s.x <= w + 0.5f && s.y <= h + 0.5f) break;
    k.size = std::max(minSize, k.size * 9 / 10);
  }
  auto made = fits_.emplace(std::move(id), Fit{k.size, frame, {}}).first;
  // The list holds the address of the map's own key, and the entry holds its place in the list, so
  // the two must be removed together.
  made->second.place = fitsByUse_.insert(fitsByUse_.end(), &made->first);
  return k.size;
}

// The reference returned points into the cache and is valid only until evict drops the block.
const TextBlock& TextCache::get(const TextBlockKey& key, long frame) {
  auto it = blocks_.find(key);
  if (it != blocks_.end()) {
    it->second.block.lastUsed = frame;
    blocksByUse_.splice(blocksByUse_.end(), blocksByUse_, it->second.place);
    return it->second.block;
  }
  ui::FontMetrics& m = raster_.metrics(key.bold);
  auto lines = ui::wrapText(key.text, static_cast<float>(key.wrapWidth), key.size, m);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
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
    // The shadow takes the shape of the outlined text when there is an outline. It must be made
    // before fill.modulate below colours the fill in place.
    b.shadow = upload(tinted(key.outline > 0 ? outline : fill, key.shadowColor));
  }
  if (key.outline > 0) b.outline = upload(tinted(outline, key.outlineColor));
  fill.modulate(key.color);
  b.fill = upload(fill);
  b.lastUsed = frame;
  auto made = blocks_.emplace(key, Kept{b, {}}).first;
  made->second.place = blocksByUse_.insert(blocksByUse_.end(), &made->first);
  return made->second.block;
}

TextureId TextCache::upload(const Bitmap& bitmap) {
  auto spare = spares_.find({bitmap.width, bitmap.height});
  if (spare != spares_.end()) {
    const TextureId id = spare->second;
    // Taken off the spares first, so the texture is not offered twice, whether the update succeeds
    // or it is destroyed.
    spares_.erase(spare);
    if (renderer_.updateTexture(id, bitmap)) return id;
    renderer_.destroyTexture(id);
  }
  return renderer_.createTexture(bitmap);
}

void TextCache::retire(const TextBlock& b) {
  // Outline and shadow reach past the fill on both sides: a 100 x 30 block with an outline of 2
  // has them at 104 x 34. The sizes must match the uploaded bitmaps exactly, as upload looks
  // spares up by size.
  const int outlined = 2 * b.outlinePx;
  const std::pair<TextureId, std::pair<int, int>> textures[] = {
      {b.fill, {b.width, b.height}},
      {b.outline, {b.width + outlined, b.height + outlined}},
      {b.shadow, {b.width + outlined, b.height + outlined}}};
  for (const auto& [id, size] : textures) {
    if (!id) continue;
    if (spares_.size() < kMaxSpares) {
      spares_.emplace(size, id);
    } else {
      renderer_.destroyTexture(id);
    }
  }
}

void TextCache::evict(long frame, long keepFrames) {
  // At frame 500 with keepFrames 120, an entry last used at 380 stays and one from 379 goes. The
  // lists run from oldest to newest, so each loop can stop at the first entry it keeps.
  const long oldest = frame - keepFrames;
  while (!fitsByUse_.empty()) {
    auto it = fits_.find(*fitsByUse_.front());
    if (it->second.lastUsed >= oldest) break;
    fitsByUse_.pop_front();
    fits_.erase(it);
  }
  while (!blocksByUse_.empty()) {
    auto it = blocks_.find(*blocksByUse_.front());
    if (it->second.block.lastUsed >= oldest) break;
    // The textures are handed over before the entry is erased, and the list node goes before the
    // key it points to.
    retire(it->second.block);
    blocksByUse_.pop_front();
    blocks_.erase(it);
  }
}

}  // namespace engine
