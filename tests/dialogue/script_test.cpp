// The script: every table has its row count, the quoted lines are exact, and every line the
// engine recognises by its text is found in exactly one place.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialogue/script.h"

namespace {

struct Shape {
  const char* name;
  const SerifTable* table;
  size_t rows;
};

std::vector<Shape> shapes(const TalkScript& s) {
  return {
      {"rabbitSerifList", &s.rabbitSerifList, 10},
      {"rabbitByeSerifList", &s.rabbitByeSerifList, 1},
      {"rabbitRubyByeSerifList", &s.rabbitRubyByeSerifList, 1},
      {"sheepSerifList1_1", &s.sheepSerifList1_1, 3},
      {"sheepAnswerList1_1", &s.sheepAnswerList1_1, 2},
      {"sheepSerifList1_2", &s.sheepSerifList1_2, 6},
      {"sheepSerifList2_1", &s.sheepSerifList2_1, 3},
      {"sheepAnswerList2_1", &s.sheepAnswerList2_1, 2},
      {"sheepSerifList2_2", &s.sheepSerifList2_2, 2},
      {"sheepSerifList2_3", &s.sheepSerifList2_3, 2},
      {"sheepAnswerList2_2", &s.sheepAnswerList2_2, 2},
      {"sheepSerifList2_4", &s.sheepSerifList2_4, 2},
      {"sheepSerifList3_1", &s.sheepSerifList3_1, 2},
      {"sheepAnswerList3_1", &s.sheepAnswerList3_1, 2},
      {"sheepSerifList3_2", &s.sheepSerifList3_2, 3},
      {"sheepSerifBattle", &s.sheepSerifBattle, 12},
      {"sheepSerifBattleDead", &s.sheepSerifBattleDead, 3},
      {"originSerifList", &s.originSerifList, 3},
      {"originAnswerList", &s.originAnswerList, 2},
      {"originSerifList2", &s.originSerifList2, 10},
      {"originSerifBattleDead", &s.originSerifBattleDead, 4},
      {"firstDeadSerifList", &s.firstDeadSerifList, 7},
  };
}

TEST(TalkScriptTest, EveryTableHasItsRowsWithBothLanguagesFilled) {
  const TalkScript s;
  for (const auto& shape : shapes(s)) {
    EXPECT_EQ(shape.table->size(), shape.rows) << shape.name;
    for (size_t r = 0; r < shape.table->size(); ++r) {
      for (int lang = 0; lang < 2; ++lang) {
        EXPECT_FALSE((*shape.table)[r][lang].empty()) << shape.name << " row " << r;
      }
    }
  }
  for (const SerifPair* pair : {&s.rabbitRubySerifList, &s.sheepReply1_1_1, &s.sheepReply1_1_2,
                                &s.addSerifSheep, &s.originReply1}) {
    EXPECT_FALSE((*pair)[0].empty());
    EXPECT_FALSE((*pair)[1].empty());
  }
}

TEST(TalkScriptTest, QuotedLinesAreExact) {
  const TalkScript s;
  struct Quote {
    const SerifPair& actual;
    SerifPair expected;
  };
  const std::vector<Quote> quotes = {
      {s.rabbitSerifList[0],
       {"いらっしゃ～い！\n欲しいもんをタップして選んでね。",
        "Welcome! Tap the one you want to select it."}},
      {s.rabbitSerifList[6],
       {"ふたごでお店やってま～す。\nウチが姉で～す。",
        "I'm going to open a shop with two.I'm my sister."}},
      {s.rabbitSerifList[9],
       {"電子マネーは絶賛非対応中で～す。", "E-commerce is not being praised."}},
      {s.rabbitRubySerifList,
       {"ルビーでお買い物できるよ～。\n今回の冒険でだけ有効だよ～。",
        "You can shop at Ruby ~.\nIt's only valid for this adventure ~."}},
      {s.rabbitByeSerifList[0], {"また来てね～。", "Please come again ~."}},
      {s.rabbitRubyByeSerifList[0], {"頑張ってきてね～。", "Good luck!"}},
      {s.sheepAnswerList2_2[0], {"戦う理由がない", "There is no reason to fight"}},
      {s.sheepAnswerList3_1[1], {"...", "..."}},
      {s.sheepSerifList1_1[0], {"やあ。", "Hi."}},
      {s.sheepReply1_1_2,
       {"僕のことの方が気になるなんて余裕だね!\n素晴らしい!",
        "I can afford to be more concerned about me! Great"}},
      {s.sheepSerifList1_2[0],
       {"僕はウーラ。\nこうみえて生物学者だよ。\n君に色々教えてあげるね。",
        "I'm Ula. You look like this and you're a biologist. I'll tell you a lot."}},
      {s.sheepSerifList2_2[0],
       {"あれ？\n前のこと覚えてる感じか。\nふ～ん...",
        "that? Do you remember the previous thing? Hmm ..."}},
      {s.sheepSerifList2_4[0],
       {"う～ん、闘争本能が足りなかったかな...",
        "Hmmm, I wonder if my struggle instinct wasn't enough ..."}},
      {s.sheepSerifBattle[7], {"回目の実験になる。", "times experiment."}},
      {s.addSerifSheep, {"今回で", "This is"}},
      {s.sheepSerifBattleDead[0], {"...素晴らしい。", "...splendid."}},
      {s.originReply1, {"...思ったより冷静なんだね。", "... you're cooler than you think."}},
      {s.originSerifList2[0],
       {"僕は君のオリジン...\nとでもいうのかな。", "I wonder if it's your origin ..."}},
      {s.originSerifBattleDead[0], {"............", "............"}},
      {s.firstDeadSerifList[0], {"ゲームオーバーだね。", "It's a gameovar."}},
  };
  for (const auto& q : quotes) EXPECT_EQ(q.actual, q.expected);
}

TEST(TalkScriptTest, LaterRunsOpenWithTheFirstRunsLines) {
  const TalkScript s;
  EXPECT_EQ(s.sheepSerifList2_1, s.sheepSerifList1_1);
  EXPECT_EQ(s.sheepSerifList3_1, (SerifTable{s.sheepSerifList1_1[0], s.sheepSerifList1_1[1]}));
  EXPECT_EQ(s.sheepSerifList3_2.back(), s.sheepSerifList1_2.back());
}

// The engine recognises these rows by text; a conversation may show any line of the script,
// so each must occur once in the script (the openings that later runs repeat counted once).
TEST(TalkScriptTest, RecognisedLinesOccurOnceInEachLanguage) {
  const TalkScript s;
  std::vector<const SerifTable*> spoken;
  for (const auto& shape : shapes(s)) {
    const std::string name = shape.name;
    if (name.find("Answer") != std::string::npos) continue;  // labels, never on the bubble
    if (name == "sheepSerifList2_1" || name == "sheepSerifList3_1") continue;  // copies
    spoken.push_back(shape.table);
  }
  const SerifTable singles = {s.rabbitRubySerifList, s.sheepReply1_1_1, s.sheepReply1_1_2,
                              s.originReply1};
  spoken.push_back(&singles);

  const std::vector<std::pair<const char*, SerifPair>> recognised = {
      {"sheepSerifBattle[7]", s.sheepSerifBattle[7]},
      {"sheepSerifList1_2[1]", s.sheepSerifList1_2[1]},
      {"sheepSerifList1_2[3]", s.sheepSerifList1_2[3]},
      {"sheepSerifList1_2[4]", s.sheepSerifList1_2[4]},
      {"last of sheepSerifList2_4", s.sheepSerifList2_4.back()},
      {"last of sheepSerifBattle", s.sheepSerifBattle.back()},
      {"last of originSerifList2", s.originSerifList2.back()},
      {"last of firstDeadSerifList", s.firstDeadSerifList.back()},
      {"last of originSerifList", s.originSerifList.back()},
      {"last of sheepSerifList2_1", s.sheepSerifList2_1.back()},
  };
  for (int lang = 0; lang < 2; ++lang) {
    std::map<std::string, int> count;
    for (const auto* table : spoken) {
      for (const auto& row : *table) ++count[row[lang]];
    }
    for (const auto& [name, pair] : recognised) {
      EXPECT_EQ(count[pair[lang]], 1) << name << " in language " << lang;
    }
  }
}

// The choice logic tells the questions apart by the row at the same index: the second run's
// two questions, and the origin's question against every sheep question.
TEST(TalkScriptTest, QuestionsDifferAtTheirIndex) {
  const TalkScript s;
  for (int lang = 0; lang < 2; ++lang) {
    const auto& q21 = s.sheepSerifList2_1;
    const auto& q23 = s.sheepSerifList2_3;
    EXPECT_NE(q23[1][lang], q21[1][lang]);
    for (const SerifTable* sheep :
         {&s.sheepSerifList1_1, &s.sheepSerifList2_1, &s.sheepSerifList2_3, &s.sheepSerifList3_1}) {
      const size_t last = sheep->size() - 1;
      EXPECT_NE((*sheep)[last][lang], s.originSerifList[last][lang]);
    }
  }
}

}  // namespace
