#include "engine/platform/emoji_atlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/data_file.h"
#include "engine/log.h"
#include "engine/platform/picture_cache.h"
#include "engine/platform/ttf_text.h"
#include "engine/render/picture_table.h"
#include "engine/render/pictures.h"
#include "engine/render/shapes.h"

namespace engine::platform {
namespace {

// Raise when the drawing of pictures changes, so old caches are rebuilt.
constexpr int kAtlasVersion = 6;
constexpr int kColumns = PictureTable::kColumns;

class EmojiFont {
 public:
  EmojiFont() {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
    // The colour emoji font holds one bitmap strike, at 109 pixels.
    font_ = TTF_OpenFont(kEmojiFontPath, 109);
    if (!font_) {
      throw std::runtime_error(std::string("cannot open the emoji font \"") + kEmojiFontPath +
                               "\": " + TTF_GetError() + " (install fonts-noto-color-emoji)");
    }
  }
  ~EmojiFont() { TTF_CloseFont(font_); }
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;

  Bitmap glyph(char32_t c) {
    if (!TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c))) {
      throw std::runtime_error("the emoji font has no U+" + hex(c) + "; choose another emoji");
    }
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(c), {255, 255, 255, 255});
    if (!s) throw std::runtime_error(TTF_GetError());
    Bitmap b = bitmapFromSurface(s);
    SDL_FreeSurface(s);
    return b;
  }

 private:
  static std::string hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
    return buf;
  }
  TTF_Font* font_ = nullptr;
};

// The tint outside the band; inside it the band's paint, darkened by the picture's own shading
// (its outline stays dark, its light parts take the paint).
void tintAndPaint(Bitmap& glyph, const PictureEntry& entry) {
  const int from =
      entry.band ? static_cast<int>(entry.band->from * static_cast<float>(glyph.width)) : 0;
  const int to =
      entry.band ? static_cast<int>(entry.band->to * static_cast<float>(glyph.width)) : 0;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      std::uint32_t& p = glyph.at(x, y);
      if ((p >> 24) == 0) continue;
      Color c = unpackColor(p);
      if (x >= from && x < to) {
        const float light = 0.3f + 0.7f * std::max({c.r, c.g, c.b});
        c = {entry.band->paint.r * light, entry.band->paint.g * light, entry.band->paint.b * light,
             c.a};
      } else if (entry.tint) {
        c = c * *entry.tint;
      }
      p = packColor(c);
    }
  }
}

// The picture scaled to fit `box` pixels, keeping its proportions.
Bitmap fit(const Bitmap& b, int box) {
  float s = std::min(static_cast<float>(box) / static_cast<float>(b.width),
                     static_cast<float>(box) / static_cast<float>(b.height));
  return b.scaled(std::max(1, static_cast<int>(std::lround(b.width * s))),
                  std::max(1, static_cast<int>(std::lround(b.height * s))));
}

Color rankColor(int rank) {
  switch (rank) {
    case 1:
      return Color::hex(0xB87333);  // bronze
    case 2:
      return Color::hex(0x8E9BB0);  // silver
    case 3:
      return Color::hex(0xE0A800);  // gold
    default:
      return Color::hex(0x9B4DD8);  // amethyst
  }
}

// A rank badge: a dark ring around a disc of the rank's colour with the rank's digit.
Bitmap badge(int rank, TtfText& text) {
  const int d = 50;
  Bitmap out = disc(d);
  out.tint(Color::hex(0x2A1E14));
  Bitmap inner = disc(d - 8);
  inner.tint(rankColor(rank));
  out.blendFrom(inner, 4, 4);
  Bitmap digit = text.renderLine(std::to_string(rank), 34, true, 0);
  out.blendFrom(digit, (d - digit.width) / 2, (d - digit.height) / 2);
  return out;
}

// The layout follows from the table alone: every picture's cell in table order, then a mirrored
// cell for each badged picture, so that a unit facing left still shows its rank's digit the
// right way round.
struct Layout {
  int cellSize = 128;
  std::vector<std::pair<std::string, Recti>> pictures, mirrors;
  int rows = 1;
  int width() const { return kColumns * cellSize; }
  int height() const { return rows * cellSize; }
};

Layout layoutOf(const PictureTable& table) {
  Layout out;
  out.cellSize = table.cell;
  auto cellAt = [&](int i) {
    return Recti{(i % kColumns) * out.cellSize, (i / kColumns) * out.cellSize, out.cellSize,
                 out.cellSize};
  };
  int i = 0;
  for (const PictureEntry& p : table.pictures) out.pictures.emplace_back(p.name, cellAt(i++));
  for (const PictureEntry& p : table.pictures) {
    if (p.badge > 0) out.mirrors.emplace_back(p.name, cellAt(i++));
  }
  out.rows = std::max(1, (i + kColumns - 1) / kColumns);
  return out;
}

Bitmap mirrored(const Bitmap& b) {
  Bitmap out(b.width, b.height);
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) out.at(b.width - 1 - x, y) = b.at(x, y);
  }
  return out;
}

}  // namespace

Atlas buildAtlas(const PictureTable& table, TtfText& text, const std::string& file) {
  const Layout layout = layoutOf(table);
  const int cellSize = layout.cellSize;
  Atlas atlas;
  atlas.sheet = Bitmap(layout.width(), layout.height());
  atlas.pictures = layout.pictures;
  atlas.mirrors = layout.mirrors;
  size_t nextMirror = 0;
  EmojiFont font;
  Bitmap crown = fit(font.glyph(0x1F451), cellSize * 9 / 20);
  // Families share their animal: each emoji is drawn and scaled once.
  std::map<char32_t, Bitmap> glyphs;
  std::map<int, Bitmap> badges;
  size_t i = 0;
  for (const PictureEntry& entry : table.pictures) {
    auto cached = glyphs.find(entry.codePoint);
    if (entry.codePoint == 0) {
      cached = glyphs.insert_or_assign(0, drawnPicture(entry.drawn, cellSize - 8)).first;
    } else if (cached == glyphs.end()) {
      try {
        cached =
            glyphs.emplace(entry.codePoint, fit(font.glyph(entry.codePoint), cellSize - 8)).first;
      } catch (const std::runtime_error& e) {
        throw DataFileError(file, "picture \"" + entry.name + "\"", "emoji", e.what());
      }
    }
    Bitmap glyph = cached->second;
    if (entry.hue) glyph.rotateHue(*entry.hue);
    if (entry.tint || entry.band) tintAndPaint(glyph, entry);
    Bitmap cell(cellSize, cellSize);
    cell.blendFrom(glyph, (cellSize - glyph.width) / 2, (cellSize - glyph.height) / 2);
    if (entry.crown) cell.blendFrom(crown, 0, 0);
    if (entry.badge > 0) {
      auto b = badges.find(entry.badge);
      if (b == badges.end()) b = badges.emplace(entry.badge, badge(entry.badge, text)).first;
      const int bx = cell.width - b->second.width - 2, by = cell.height - b->second.height - 2;
      Bitmap turned = mirrored(cell);
      turned.blendFrom(b->second, bx, by);
      const Recti at = layout.mirrors[nextMirror++].second;
      atlas.sheet.copyFrom(turned, at.x, at.y);
      cell.blendFrom(b->second, bx, by);
    }
    const Recti at = layout.pictures[i++].second;
    atlas.sheet.copyFrom(cell, at.x, at.y);
  }
  return atlas;
}

Atlas buildAtlas(const std::string& tableJson, TtfText& text, const std::string& file) {
  return buildAtlas(readPictureTable(tableJson, file), text, file);
}

Atlas loadOrBuildAtlas(const std::string& tableJson, TtfText& text, const std::string& cacheDir,
                       const std::string& file, PictureWriter* writer) {
  const PictureTable table = readPictureTable(tableJson, file);
  const Layout cells = layoutOf(table);
  // The layout follows from the table alone, so only the sheet's pixels are cached; a sheet of
  // another size than the layout's is not this table's and is drawn anew.
  Atlas built;
  Bitmap sheet = cachedBitmap(
      cacheDir, "pictures", cacheKey(tableJson + std::to_string(kAtlasVersion)),
      [&] {
        built = buildAtlas(table, text, file);
        return built.sheet;
      },
      cells.width(), cells.height(), writer);
  if (!built.pictures.empty()) return built;
  Atlas atlas;
  atlas.sheet = std::move(sheet);
  atlas.pictures = cells.pictures;
  atlas.mirrors = cells.mirrors;
  return atlas;
}

void addAtlas(Pictures& pictures, Atlas atlas) {
  int sheet = pictures.addSheet(std::move(atlas.sheet));
  for (auto& [name, rect] : atlas.pictures) pictures.add(name, sheet, rect);
  for (auto& [name, rect] : atlas.mirrors) pictures.addMirror(name, rect);
}

}  // namespace engine::platform
