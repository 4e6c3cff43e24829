// Breaking text into lines: at explicit line breaks, and at a width between words (English) or
// between phrases (Japanese, phrase_breaks.h), keeping closing punctuation and small kana off
// the start of a line and opening brackets off its end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// Measures text in pixels for one font size.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  /// Advance width of `utf8` at pixel size `size`.
  virtual float width(std::string_view utf8, int size) = 0;
  /// Distance between baselines at pixel size `size`.
  virtual float lineHeight(int size) = 0;
};

struct TextLine {
  std::string text;
  float width = 0;
};

/// Lines of `text` at `size`; `maxWidth` <= 0 breaks only at '\n'. Trailing spaces of a wrapped
/// line are dropped; a word or phrase wider than the line is broken between characters.
std::vector<TextLine> wrapText(std::string_view text, float maxWidth, int size,
                               FontMetrics& metrics);

/// Splits UTF-8 into code points (each kept as its bytes).
std::vector<std::string_view> codePoints(std::string_view utf8);

}  // namespace engine::ui
