// Text through SDL_ttf in Noto Sans CJK JP (regular and bold).
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/render/text_raster.h"

namespace engine::platform {

class TtfText : public TextRasterizer {
 public:
  /// Opens the fonts; throws std::runtime_error naming a font that cannot be opened.
  TtfText();
  ~TtfText() override;
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  ui::FontMetrics& metrics(bool bold) override;
  Bitmap renderLine(std::string_view utf8, int size, bool bold, int outline) override;

  static constexpr const char* kRegularPath =
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  static constexpr const char* kBoldPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

 private:
  class Face;
  std::unique_ptr<Face> regular_, bold_;
};

/// An SDL surface's pixels as a Bitmap (converted to 0xAARRGGBB).
Bitmap bitmapFromSurface(SDL_Surface* surface);

}  // namespace engine::platform
