#include "engine/platform/emoji_atlas.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/log.h"
#include "engine/platform/picture_cache.h"
#include "engine/platform/ttf_text.h"
#include "engine/render/pictures.h"
#include "engine/render/shapes.h"
#include "engine/ui/text_layout.h"

namespace engine::platform {
namespace {

// Raise when the drawing of pictures changes, so old caches are rebuilt.
constexpr int kAtlasVersion = 5;
constexpr int kColumns = 16;

char32_t firstCodePoint(const std::string& utf8) {
  for (auto cp : ui::codePoints(utf8)) {
    auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(cp[i])); };
    char32_t c = cp.size() == 1   ? b(0)
                 : cp.size() == 2 ? ((b(0) & 0x1f) << 6) | (b(1) & 0x3f)
                 : cp.size() == 3 ? ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f)
                                  : ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) |
                                        ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
    if (c != 0xFE0F && c != 0x200D) return c;
  }
  return 0;
}

Color parseHex(const std::string& s, const std::string& name) {
  if (s.size() != 7 || s[0] != '#') {
    throw std::runtime_error("picture \"" + name + "\": tint \"" + s + "\" is not #RRGGBB");
  }
  return Color::hex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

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

  Bitmap glyph(char32_t c, const std::string& name) {
    if (!TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c))) {
      throw std::runtime_error("picture \"" + name + "\": the emoji font has no U+" + hex(c) +
                               "; choose another emoji in data/pictures.json");
    }
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(c), {255, 255, 255, 255});
    if (!s) throw std::runtime_error("picture \"" + name + "\": " + TTF_GetError());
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
};

Layout layoutOf(const nlohmann::ordered_json& doc) {
  Layout out;
  out.cellSize = doc.value("cell", 128);
  const auto& table = doc.at("pictures");
  auto cellAt = [&](int i) {
    return Recti{(i % kColumns) * out.cellSize, (i / kColumns) * out.cellSize, out.cellSize,
                 out.cellSize};
  };
  int i = 0;
  for (const auto& [name, entry] : table.items()) out.pictures.emplace_back(name, cellAt(i++));
  for (const auto& [name, entry] : table.items()) {
    if (entry.is_object() && entry.value("badge", 0) > 0)
      out.mirrors.emplace_back(name, cellAt(i++));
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

Atlas atlasLayout(const std::string& tableJson) {
  const Layout cells = layoutOf(nlohmann::ordered_json::parse(tableJson));
  Atlas atlas;
  atlas.pictures = cells.pictures;
  atlas.mirrors = cells.mirrors;
  return atlas;
}

Atlas buildAtlas(const std::string& tableJson, TtfText& text) {
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(tableJson);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("data/pictures.json is not valid JSON: ") + e.what());
  }
  const Layout layout = layoutOf(doc);
  const int cellSize = layout.cellSize;
  const auto& table = doc.at("pictures");
  Atlas atlas;
  atlas.sheet = Bitmap(kColumns * cellSize, layout.rows * cellSize);
  atlas.pictures = layout.pictures;
  atlas.mirrors = layout.mirrors;
  size_t nextMirror = 0;
  EmojiFont font;
  Bitmap crown = fit(font.glyph(0x1F451, "crown"), cellSize * 9 / 20);
  // Families share their animal: each emoji is drawn and scaled once.
  std::map<char32_t, Bitmap> glyphs;
  std::map<int, Bitmap> badges;
  int i = 0;
  for (const auto& [name, entry] : table.items()) {
    if (!entry.contains("emoji") || !entry["emoji"].is_string()) {
      throw std::runtime_error("picture \"" + name + "\" has no emoji");
    }
    char32_t c = firstCodePoint(entry["emoji"].get<std::string>());
    auto cached = glyphs.find(c);
    if (cached == glyphs.end())
      cached = glyphs.emplace(c, fit(font.glyph(c, name), cellSize - 8)).first;
    Bitmap glyph = cached->second;
    if (entry.contains("hue")) glyph.rotateHue(entry["hue"].get<float>());
    if (entry.contains("tint")) glyph.tint(parseHex(entry["tint"].get<std::string>(), name));
    Bitmap cell(cellSize, cellSize);
    cell.blendFrom(glyph, (cellSize - glyph.width) / 2, (cellSize - glyph.height) / 2);
    if (entry.value("crown", false)) cell.blendFrom(crown, 0, 0);
    if (int rank = entry.value("badge", 0); rank > 0) {
      auto b = badges.find(rank);
      if (b == badges.end()) b = badges.emplace(rank, badge(rank, text)).first;
      const int bx = cell.width - b->second.width - 2, by = cell.height - b->second.height - 2;
      Bitmap turned = mirrored(cell);
      turned.blendFrom(b->second, bx, by);
      const Recti at = layout.mirrors[nextMirror++].second;
      atlas.sheet.copyFrom(turned, at.x, at.y);
      cell.blendFrom(b->second, bx, by);
    }
    const Recti at = layout.pictures[static_cast<size_t>(i)].second;
    atlas.sheet.copyFrom(cell, at.x, at.y);
    ++i;
  }
  return atlas;
}

Atlas loadOrBuildAtlas(const std::string& tableJson, TtfText& text, const std::string& cacheDir) {
  // The layout follows from the table alone, so only the sheet's pixels are cached.
  Atlas layout;
  Bitmap sheet =
      cachedBitmap(cacheDir, "pictures", cacheKey(tableJson + std::to_string(kAtlasVersion)), [&] {
        layout = buildAtlas(tableJson, text);
        return layout.sheet;
      });
  if (!layout.pictures.empty()) return layout;
  Atlas atlas = atlasLayout(tableJson);
  atlas.sheet = std::move(sheet);
  return atlas;
}

void addAtlas(Pictures& pictures, Atlas atlas) {
  int sheet = pictures.addSheet(std::move(atlas.sheet));
  for (auto& [name, rect] : atlas.pictures) pictures.add(name, sheet, rect);
  for (auto& [name, rect] : atlas.mirrors) pictures.addMirror(name, rect);
}

}  // namespace engine::platform
