/*
 * Checks how wrapText splits text into lines, first with a fake font whose widths can be counted
 * by hand, then with a real one. The table compares exact lines for spaces, line breaks, overlong
 * words and Japanese. Real glyph widths are not fixed here, so that test checks properties
 * instead: each line fits, and only spaces may be lost.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include "engine/platform/ttf_text.h"

using namespace engine::ui;

namespace {

// Every code point is `size` wide: lines are easy to reason about.
class Monospace : public FontMetrics {
 public:
  float width(std::string_view s, int size) override {
    return static_cast<float>(codePoints(s).size()) * static_cast<float>(size);
  }
  float lineHeight(int size) override { return static_cast<float>(size); }
};

// Wraps at font size 1, so `width` counts characters: at 10, "Draw a" (6) ends its line because "
// card" would make 11.
std::vector<std::string> lines(std::string_view text, float width) {
  Monospace m;
  std::vector<std::string> out;
  for (auto& l : wrapText(text, width, 1, m)) out.push_back(l.text);
  return out;
}

TEST(TextLayout, BreaksBetweenWordsCharactersAndAtLineBreaks) {
  struct Case {
    const char* text;
    // 0 sets no limit: "Two three" stays whole and only the line break splits.
    float width;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Draw a card onto the field", 10, {"Draw a", "card onto", "the field"}},
      {"One\nTwo three", 0, {"One", "Two three"}},
      {"One\n\nTwo", 20, {"One", "", "Two"}},
      {"Extraordinarily", 6, {"Extrao", "rdinar", "ily"}},
      {"カードを場に出す", 3, {"カード", "を場に", "出す"}},
      // Closing punctuation and small kana never start a line.
      {"ねこです。いぬ", 4, {"ねこで", "す。いぬ"}},
      {"「はい」と言った", 3, {"「は", "い」と", "言った"}},
      // Japanese breaks between phrases, a phrase wider than the line between characters.
      {"HPが3回復", 4, {"HPが", "3回復"}},
      {"それが必要なんだ。", 6, {"それが必要", "なんだ。"}},
      {"カードをドラッグしてね。", 9, {"カードを", "ドラッグしてね。"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines(c.text, c.width), c.expected) << c.text;
}

TEST(TextLayout, RealFontLinesFitTheirWidth) {
  engine::platform::TtfText font;
  auto& m = font.metrics(false);
  for (const char* text :
       {"The hero stands at the bottom while enemies come down from the top.",
        "主人公は画面の下に立ち、敵は上からやってくる。カードを引いて戦おう！"}) {
    auto out = wrapText(text, 300, 32, m);
    EXPECT_GE(out.size(), 3u) << text;
    std::string joined;
    for (auto& l : out) {
      EXPECT_LE(l.width, 300) << l.text;
      EXPECT_GT(l.width, 0) << text;
      joined += l.text;
    }
    // A break between words drops its space, so both sides are compared without spaces.
    std::string compact(text);
    std::erase(compact, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, compact);  // nothing lost at the breaks
  }
}

}  // namespace
