// Turning one line of text into pixels (white glyphs; the drawing tints them).
#pragma once

#include <string_view>

#include "engine/render/bitmap.h"
#include "engine/ui/text_layout.h"

namespace engine {

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  /// Metrics of the regular or bold face.
  virtual ui::FontMetrics& metrics(bool bold) = 0;
  /// One line in white at `size` pixels; with `outline` > 0 the glyphs grown by that many
  /// pixels on every side (the bitmap is 2 x outline larger).
  virtual Bitmap renderLine(std::string_view utf8, int size, bool bold, int outline) = 0;
};

}  // namespace engine
