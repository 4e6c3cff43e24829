// The script: every table has its row count, the quoted lines are exact, and every line the
// engine recognises by its text is found in exactly one place.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialogue/script.h"

namespace {

// Ties a table to its expected row count. The name is more than a message: the uniqueness test
// filters on it, so renaming an entry can change which tables are counted there.
struct Shape {
  const char* name;
  const LineTable* table;
  size_t rows;
};

// The pointers lead into the script passed in, so that script must outlive the returned list; the
// tests keep it in a local for this reason. A new table has to be added here to be covered by the
// row and uniqueness tests.
std::vector<Shape> shapes(const TalkScript& s) {
  return {
      {"rabbitLineList", &s.rabbitLineList, 10},
      {"rabbitByeLineList", &s.rabbitByeLineList, 1},
      {"rabbitRubyByeLineList", &s.rabbitRubyByeLineList, 1},
      {"sheepLineList11", &s.sheepLineList11, 3},
      {"sheepAnswerList11", &s.sheepAnswerList11, 2},
      {"sheepLineList12", &s.sheepLineList12, 6},
      {"sheepLineList21", &s.sheepLineList21, 3},
      {"sheepAnswerList21", &s.sheepAnswerList21, 2},
      {"sheepLineList22", &s.sheepLineList22, 2},
      {"sheepLineList23", &s.sheepLineList23, 2},
      {"sheepAnswerList22", &s.sheepAnswerList22, 2},
      {"sheepLineList24", &s.sheepLineList24, 2},
      {"sheepLineList31", &s.sheepLineList31, 2},
      {"sheepAnswerList31", &s.sheepAnswerList31, 2},
      {"sheepLineList32", &s.sheepLineList32, 3},
      {"sheepBattleLineList", &s.sheepBattleLineList, 12},
      {"sheepBattleDeadLineList", &s.sheepBattleDeadLineList, 3},
      {"originLineList", &s.originLineList, 3},
      {"originAnswerList", &s.originAnswerList, 2},
      {"originLineList2", &s.originLineList2, 10},
      {"originBattleDeadLineList", &s.originBattleDeadLineList, 4},
      {"firstDeadLineList", &s.firstDeadLineList, 7},
  };
}

TEST(TalkScriptTest, EveryTableHasItsRowsWithBothLanguagesFilled) {
  const TalkScript s;
  for (const auto& shape : shapes(s)) {
    // The row loop below runs over the actual size, so a wrong count is reported without reading
    // past the end.
    EXPECT_EQ(shape.table->size(), shape.rows) << shape.name;
    for (size_t r = 0; r < shape.table->size(); ++r) {
      for (int lang = 0; lang < 2; ++lang) {
        EXPECT_FALSE((*shape.table)[r][lang].empty()) << shape.name << " row " << r;
      }
    }
  }
  // These pairs belong to no table and would be missed by the loop above.
  for (const LinePair* pair : {&s.rabbitRubyLineList, &s.sheepReply111, &s.sheepReply112,
                               &s.sheepBattleLinePrefix, &s.originReply1}) {
    EXPECT_FALSE((*pair)[0].empty());
    EXPECT_FALSE((*pair)[1].empty());
  }
}

TEST(TalkScriptTest, QuotedLinesAreExact) {
  const TalkScript s;
  // The actual line is a reference into the script above, while the expected pair is held by
  // value.
  struct Quote {
    const LinePair& actual;
    LinePair expected;
  };
  const std::vector<Quote> quotes = {
      {s.rabbitLineList[0],
       {"いらっしゃ～い！\n欲しいもんをタップして選んでね。",
        "Welcome! Tap the one you want to select it."}},
      {s.rabbitLineList[6],
       {"ふたごでお店やってま～す。\nウチが姉で～す。",
        "I'm going to open a shop with two. I'm my sister."}},
      {s.rabbitLineList[9],
       {"電子マネーは絶賛非対応中で～す。", "E-commerce is not being praised."}},
      {s.rabbitRubyLineList,
       {"ルビーでお買い物できるよ～。\n今回の冒険でだけ有効だよ～。",
        "You can shop at Ruby ~.\nIt's only valid for this adventure ~."}},
      {s.rabbitByeLineList[0], {"また来てね～。", "Please come again ~."}},
      {s.rabbitRubyByeLineList[0], {"頑張ってきてね～。", "Good luck!"}},
      {s.sheepAnswerList22[0], {"戦う理由がない", "There is no reason to fight"}},
      {s.sheepAnswerList31[1], {"...", "..."}},
      {s.sheepLineList11[0], {"やあ。", "Hi."}},
      {s.sheepReply112,
       {"僕のことの方が気になるなんて余裕だね!\n素晴らしい!",
        "I can afford to be more concerned about me! Great!"}},
      {s.sheepLineList12[0],
       {"僕はウーラ。\nこうみえて生物学者だよ。\n君に色々教えてあげるね。",
        "I'm Ula. You look like this and you're a biologist. I'll tell you a lot."}},
      {s.sheepLineList22[0],
       {"あれ？\n前のこと覚えてる感じか。\nふ～ん...",
        "That? Do you remember the previous thing? Hmm ..."}},
      {s.sheepLineList24[0],
       {"う～ん、闘争本能が足りなかったかな...",
        "Hmmm, I wonder if my struggle instinct wasn't enough ..."}},
      {s.sheepBattleLineList[7], {"回目の実験になる。", " times experiment."}},
      {s.sheepBattleLinePrefix, {"今回で", "This is "}},
      {s.sheepBattleDeadLineList[0], {"...素晴らしい。", "...splendid."}},
      {s.originReply1, {"...思ったより冷静なんだね。", "... you're cooler than you think."}},
      {s.originLineList2[0],
       {"僕は君のオリジン...\nとでもいうのかな。", "I wonder if it's your origin ..."}},
      {s.originBattleDeadLineList[0], {"............", "............"}},
      {s.firstDeadLineList[0], {"ゲームオーバーだね。", "It's a game over."}},
  };
  // Compares both languages at once, so a change to either text of a quoted row fails, down to its
  // punctuation and newlines.
  for (const auto& q : quotes) EXPECT_EQ(q.actual, q.expected);
}

// The openings are repeated as data in several tables, so editing one copy alone breaks the
// equality. The third list takes just the first two rows of the first, and sheepLineList32 shares
// only its closing row with sheepLineList12.
TEST(TalkScriptTest, LaterRunsOpenWithTheFirstRunsLines) {
  const TalkScript s;
  EXPECT_EQ(s.sheepLineList21, s.sheepLineList11);
  EXPECT_EQ(s.sheepLineList31, (LineTable{s.sheepLineList11[0], s.sheepLineList11[1]}));
  EXPECT_EQ(s.sheepLineList32.back(), s.sheepLineList12.back());
}

// The engine recognises these rows by text; a conversation may show any line of the script,
// so each must occur once in the script (the openings that later runs repeat counted once).
TEST(TalkScriptTest, RecognisedLinesOccurOnceInEachLanguage) {
  const TalkScript s;
  // Gathers what can appear on the bubble, as pointers into the script and into singles below, so
  // both must live until the counting ends.
  std::vector<const LineTable*> spoken;
  for (const auto& shape : shapes(s)) {
    const std::string name = shape.name;
    if (name.find("Answer") != std::string::npos) continue;  // labels, never on the bubble
    // Counting these would give the last row of sheepLineList21 a total of two, since
    // sheepLineList11 holds the same text. It is still found once, through sheepLineList11.
    if (name == "sheepLineList21" || name == "sheepLineList31") continue;  // copies
    spoken.push_back(shape.table);
  }
  // Wraps the single pairs in a table so that the counting loop can treat them like the rest.
  const LineTable singles = {s.rabbitRubyLineList, s.sheepReply111, s.sheepReply112,
                             s.originReply1};
  spoken.push_back(&singles);

  // Rows named as last are taken with back(), so they follow a table that grows, while the others
  // are tied to a fixed index. The closing row of sheepLineList12 is not listed, and
  // sheepLineList32 repeats it.
  const std::vector<std::pair<const char*, LinePair>> recognised = {
      {"sheepBattleLineList[7]", s.sheepBattleLineList[7]},
      {"sheepLineList12[1]", s.sheepLineList12[1]},
      {"sheepLineList12[3]", s.sheepLineList12[3]},
      {"sheepLineList12[4]", s.sheepLineList12[4]},
      {"last of sheepLineList24", s.sheepLineList24.back()},
      {"last of sheepBattleLineList", s.sheepBattleLineList.back()},
      {"last of originLineList2", s.originLineList2.back()},
      {"last of firstDeadLineList", s.firstDeadLineList.back()},
      {"last of originLineList", s.originLineList.back()},
      {"last of sheepLineList21", s.sheepLineList21.back()},
  };
  for (int lang = 0; lang < 2; ++lang) {
    // A new map for each language, because a text such as "..." may be the same in both and must
    // not be added up across them.
    std::map<std::string, int> count;
    for (const auto* table : spoken) {
      // Counts whole rows by exact text; a row that merely contains a recognised line does not
      // raise its count.
      for (const auto& row : *table) ++count[row[lang]];
    }
    for (const auto& [name, pair] : recognised) {
      // Looking up an absent text yields 0, so a recognised line that is missing from the spoken
      // tables fails just as a repeated one does.
      EXPECT_EQ(count[pair[lang]], 1) << name << " in language " << lang;
    }
  }
}

// The choice logic tells the questions apart by the row at the same index: the second run's
// two questions, and the origin's question against every sheep question.
TEST(TalkScriptTest, QuestionsDifferAtTheirIndex) {
  const TalkScript s;
  for (int lang = 0; lang < 2; ++lang) {
    const auto& q21 = s.sheepLineList21;
    const auto& q23 = s.sheepLineList23;
    // Row 1 is the last of sheepLineList23 but only the middle of sheepLineList21, so equal texts
    // there would make the two conversations look alike at that index.
    EXPECT_NE(q23[1][lang], q21[1][lang]);
    for (const LineTable* sheep :
         {&s.sheepLineList11, &s.sheepLineList21, &s.sheepLineList23, &s.sheepLineList31}) {
      // The index is the sheep table's last row: 2 for sheepLineList11 and sheepLineList21, 1 for
      // the other two. It is also used on originLineList, whose three rows cover both; a sheep
      // table with more than three rows would read past its end.
      const size_t last = sheep->size() - 1;
      EXPECT_NE((*sheep)[last][lang], s.originLineList[last][lang]);
    }
  }
}

}  // namespace
