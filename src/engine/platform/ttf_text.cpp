#include "engine/platform/ttf_text.h"

#include <stdexcept>
#include <string>

namespace engine::platform {

Bitmap bitmapFromSurface(SDL_Surface* surface) {
  if (!surface) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return {};
  Bitmap b(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    std::copy(row, row + s->w, b.pixels.begin() + static_cast<long>(y) * s->w);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return b;
}

// One face at whatever size was asked last (SDL_ttf resizes in place).
class TtfText::Face : public ui::FontMetrics {
 public:
  explicit Face(const char* path) {
    font_ = TTF_OpenFontIndex(path, 32, 0);
    if (!font_) {
      throw std::runtime_error(std::string("cannot open the font \"") + path +
                               "\": " + TTF_GetError() + " (install fonts-noto-cjk)");
    }
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
  }
  ~Face() override { TTF_CloseFont(font_); }
  TTF_Font* at(int size) {
    if (size != size_) {
      TTF_SetFontSize(font_, size);
      size_ = size;
    }
    return font_;
  }
  float width(std::string_view utf8, int size) override {
    if (utf8.empty()) return 0;
    std::string s(utf8);
    int w = 0, h = 0;
    TTF_SizeUTF8(at(size), s.c_str(), &w, &h);
    return static_cast<float>(w);
  }
  float lineHeight(int size) override { return static_cast<float>(TTF_FontLineSkip(at(size))); }

 private:
  TTF_Font* font_ = nullptr;
  int size_ = 32;
};

TtfText::TtfText() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }
  regular_ = std::make_unique<Face>(kRegularPath);
  bold_ = std::make_unique<Face>(kBoldPath);
}

TtfText::~TtfText() = default;

ui::FontMetrics& TtfText::metrics(bool bold) { return bold ? *bold_ : *regular_; }

Bitmap TtfText::renderLine(std::string_view utf8, int size, bool bold, int outline) {
  Face& face = bold ? *bold_ : *regular_;
  TTF_Font* f = face.at(size);
  std::string s(utf8);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (outline > 0) TTF_SetFontOutline(f, 0);
  Bitmap b = bitmapFromSurface(surface);
  SDL_FreeSurface(surface);
  return b;
}

}  // namespace engine::platform
