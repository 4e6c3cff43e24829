#include "engine/platform/ttf_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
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

// One face, opened once per size and outline width in use. SDL_ttf keeps the glyphs it has
// drawn per open font but forgets them all when a font's size or outline changes, so one font
// resized for every label would draw each glyph anew every time (the outlined numbers of a
// busy frame most of all).
class TtfText::Face : public ui::FontMetrics {
 public:
  explicit Face(const char* path) : path_(path) {
    // The file is mapped once and every size opened from memory: opening a CJK face from its
    // file reads and parses its tables anew each time (several times slower).
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0) {
      void* mapped =
          ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (mapped != MAP_FAILED) {
        mapped_ = mapped;
        mappedSize_ = static_cast<size_t>(st.st_size);
      }
    }
    if (fd >= 0) ::close(fd);
    at(32, 0);
  }
  ~Face() override {
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    if (mapped_) ::munmap(mapped_, mappedSize_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  TTF_Font* at(int size, int outline) {
    const auto key = std::make_pair(size, outline);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
      if (fonts_.size() >= kMaxOpen) forgetLeastUsed();
      TTF_Font* font =
          mapped_ ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(mapped_, static_cast<int>(mappedSize_)),
                                        1, size, 0)
                  : TTF_OpenFontIndex(path_, size, 0);
      if (!font) {
        throw std::runtime_error(std::string("cannot open the font \"") + path_ +
                                 "\": " + TTF_GetError() + " (install fonts-noto-cjk)");
      }
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      if (outline > 0) TTF_SetFontOutline(font, outline);
      it = fonts_.emplace(key, Open{font, 0}).first;
    }
    it->second.lastUse = ++uses_;
    return it->second.font;
  }
  float width(std::string_view utf8, int size) override {
    if (utf8.empty()) return 0;
    std::string s(utf8);
    int w = 0, h = 0;
    TTF_SizeUTF8(at(size, 0), s.c_str(), &w, &h);
    return static_cast<float>(w);
  }
  float lineHeight(int size) override { return static_cast<float>(TTF_FontLineSkip(at(size, 0))); }

 private:
  // Enough for every size and outline of a screen and the sizes shrink-to-fit tries.
  static constexpr size_t kMaxOpen = 24;
  struct Open {
    TTF_Font* font;
    long lastUse;
  };
  void forgetLeastUsed() {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
  const char* path_;
  void* mapped_ = nullptr;
  size_t mappedSize_ = 0;
  std::map<std::pair<int, int>, Open> fonts_;
  long uses_ = 0;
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
  TTF_Font* f = face.at(size, std::max(0, outline));
  std::string s(utf8);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
  Bitmap b = bitmapFromSurface(surface);
  SDL_FreeSurface(surface);
  return b;
}

}  // namespace engine::platform
