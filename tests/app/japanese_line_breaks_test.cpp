// Japanese lines break between phrases in every text the game shows, on the desktop (ICU) and in
// the browser (the table made from ICU at build time).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/japanese_texts.h"
#include "engine/ui/phrase_breaks.h"
#include "engine/ui/phrase_table.h"
#include "engine/ui/text_layout.h"

namespace {

using engine::ui::codePoints;

// Every code point one unit wide: a width is a count of characters.
class Monospace : public engine::ui::FontMetrics {
 public:
  float width(std::string_view s, int) override { return static_cast<float>(codePoints(s).size()); }
  float lineHeight(int) override { return 1; }
};

const std::vector<std::string>& gameTexts() {
  static const std::vector<std::string> kTexts = app::japaneseTexts(VELMORA_SOURCE_DIR);
  return kTexts;
}

// The byte offsets in `paragraph` where wrapping it at `width` began a new line.
std::vector<size_t> wrappedBreaks(const std::string& paragraph, int width) {
  Monospace metrics;
  std::vector<size_t> out;
  size_t at = 0;
  for (const auto& line : engine::ui::wrapText(paragraph, static_cast<float>(width), 1, metrics)) {
    if (at > 0) out.push_back(at);
    at = paragraph.find(line.text, at) + line.text.size();
    while (at < paragraph.size() && paragraph[at] == ' ') ++at;
  }
  return out;
}

TEST(JapaneseTexts, SourceLiteralsAreReadAsTheCompilerReadsThem) {
  const std::string code = R"code(
    // "a comment" is no text
    auto a = text("ステージ\nクリア", "Stage " "clear");  /* "nor this" */
    char q = '"'; char e = '\'';
    auto b = R"(raw "one")";
    auto c = "say \"hi\"\\";
    auto d = U"、。";
  )code";
  const std::vector<std::string> expected = {"ステージ\nクリア", "Stage clear", "raw \"one\"",
                                             "say \"hi\"\\"};
  EXPECT_EQ(app::stringLiterals(code), expected);
}

TEST(JapaneseTexts, GatherTheDataTheScriptAndTheScreens) {
  const auto& texts = gameTexts();
  auto has = [&](const std::string& t) {
    return std::binary_search(texts.begin(), texts.end(), t);
  };
  EXPECT_GT(texts.size(), 400u);
  // A card (data/cards.json), a line of the script (split at its line break), a hint of a
  // screen (a source literal).
  EXPECT_TRUE(has("仲間を呼ぶにはエナジーが必要なんだ。"));
  EXPECT_TRUE(has("手札のカードを戦場へドラッグしてね。"));
  EXPECT_TRUE(has("射撃タイプや魔法で落としましょう。"));
  for (const auto& t : texts) EXPECT_TRUE(engine::ui::hasCjk(t)) << t;
}

// At any width, a line of a Japanese text begins only where ICU's phrase breaking allows one,
// unless the phrase there is wider than the whole line.
TEST(JapaneseLineBreaks, EveryTextOfTheGameBreaksOnlyBetweenPhrases) {
  int checked = 0;
  for (const auto& text : gameTexts()) {
    const auto allowed = engine::ui::phraseBreaks(text);
    for (int width = 3; width <= 24; ++width) {
      for (size_t at : wrappedBreaks(text, width)) {
        if (std::binary_search(allowed.begin(), allowed.end(), at)) continue;
        // Inside a phrase: only when that phrase cannot fit a line.
        const auto next = std::upper_bound(allowed.begin(), allowed.end(), at);
        const size_t from = next == allowed.begin() ? 0 : *(next - 1);
        const size_t to = next == allowed.end() ? text.size() : *next;
        const auto phrase = codePoints(std::string_view(text).substr(from, to - from));
        EXPECT_GT(static_cast<int>(phrase.size()), width)
            << "「" << text << "」 broke at byte " << at << " at width " << width;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(JapaneseLineBreaks, TheSeenMidWordBreaksAreGone) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"仲間を呼ぶにはエナジーが必要なんだ。", 16, {"仲間を呼ぶにはエナジーが必要", "なんだ。"}},
      {"手札のカードを戦場へドラッグしてね。", 15, {"手札のカードを戦場へ", "ドラッグしてね。"}},
  };
  Monospace metrics;
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (auto& l : engine::ui::wrapText(c.text, static_cast<float>(c.width), 1, metrics))
      got.push_back(l.text);
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

// The browser's table gives ICU's breaks for each text, and for texts composed of its pieces
// the breaks of those pieces.
TEST(PhraseTable, GivesTheBreaksIcuGaveForEveryTextOfTheGame) {
  std::ostringstream written;
  ASSERT_EQ(app::writePhraseTable(VELMORA_SOURCE_DIR, testing::TempDir() + "/phrases.tsv", written),
            0);
  engine::ui::PhraseTable made;
  for (const auto& text : gameTexts()) made.add(text, engine::ui::phraseBreaks(text));
  std::stringstream file;
  made.write(file);
  const auto table = engine::ui::PhraseTable::read(file);
  EXPECT_EQ(table.size(), gameTexts().size());
  for (const auto& text : gameTexts()) {
    EXPECT_EQ(table.breaks(text), engine::ui::phraseBreaks(text)) << text;
  }
  // "ステージ " and "スコア " are pieces of the history's line, the numbers are not.
  const std::string composed = "ステージ 12  スコア 1290";
  EXPECT_EQ(table.breaks(composed), engine::ui::phraseBreaks(composed));
}

TEST(PhraseTable, ComposedTextsBreakAtTheirPiecesAndSpaces) {
  engine::ui::PhraseTable table;
  table.add("カードを場に出す", {12, 18});  // カードを|場に|出す
  table.add("ステージ", {});
  const std::string text = "ステージ 3 カードを場に出す";
  std::vector<size_t> expected = {13, 15, 27, 33};
  EXPECT_EQ(table.breaks(text), expected);
  // Nothing known: only the spaces.
  EXPECT_EQ(table.breaks("未知の言葉 です"), std::vector<size_t>{16});
}

TEST(PhraseTable, ADamagedRowNamesItsLine) {
  for (const char* damaged : {"3,2\tカードを場に\n", "x\tカード\n", "no tab\n", "99\tカード\n"}) {
    std::istringstream in(std::string("12\tカードを場に\n") + damaged);
    try {
      engine::ui::PhraseTable::read(in);
      ADD_FAILURE() << damaged;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
