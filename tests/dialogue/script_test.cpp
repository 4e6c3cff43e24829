// The script file: the game's own loads with its quoted lines exact, and a broken one is refused
// with the conversation, line and field at fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalog_error.h"
#include "core/talk_script.h"

namespace {

// Checks the script loader from two sides: the game's own file, and a small script built in
// memory. The real file is loaded once, on first use, and shared by the tests that compare its
// lines; its path is relative, so they depend on the working directory. The refusal tests patch
// one piece of the small script through script() and compare the message of the CatalogError. They
// load it with the Partial scope, which accepts a script lacking the conversations the game
// starts; the last test loads the same text with Complete, which doesn't.
const TalkScript& gameScript() {
  static const TalkScript kScript = TalkScript::fromFile("data/script.json");
  return kScript;
}

// Finds one line's text pair, Japanese at index 0 and English at 1. An unknown name records a
// failure and carries on, because a fatal ASSERT can't be used in a function that returns a value.
// A row past the end gives the empty pair, which then fails the caller's comparison with its
// quote.
const std::array<std::string, 2>& lineOf(std::string_view name, size_t row) {
  const Conversation* c = gameScript().find(name);
  EXPECT_NE(c, nullptr) << name;
  // Static because the function returns a reference, which must outlive the call.
  static const std::array<std::string, 2> kNone;
  if (!c || row >= c->lines.size()) return kNone;
  return c->lines[row].text;
}

TEST(TalkScriptTest, QuotedLinesAreExact) {
  struct Quote {
    const char* conversation;
    size_t row;
    std::array<std::string, 2> expected;
  };
  const std::vector<Quote> quotes = {
      {"shopGreetings",
       0,
       {"いらっしゃ～い！\n欲しいもんをタップして選んでね。",
        "Welcome! Tap the one you want to select it."}},
      {"shopGreetings",
       6,
       {"ふたごでお店やってま～す。\nウチが姉で～す。",
        "I'm going to open a shop with two. I'm my sister."}},
      {"shopGreetings",
       9,
       {"電子マネーは絶賛非対応中で～す。", "E-commerce is not being praised."}},
      {"rubyShopGreeting",
       0,
       {"ルビーでお買い物できるよ～。\n今回の冒険でだけ有効だよ～。",
        "You can shop at Ruby ~.\nIt's only valid for this adventure ~."}},
      {"shopFarewell", 0, {"また来てね～。", "Please come again ~."}},
      {"rubyShopFarewell", 0, {"頑張ってきてね～。", "Good luck!"}},
      {"tutorial1", 0, {"やあ。", "Hi."}},
      {"tutorial1Who",
       0,
       {"僕のことの方が気になるなんて余裕だね!\n素晴らしい!",
        "I can afford to be more concerned about me! Great!"}},
      {"tutorialLesson",
       0,
       {"僕はウーラ。\nこうみえて生物学者だよ。\n君に色々教えてあげるね。",
        "I'm Ula. You look like this and you're a biologist. I'll tell you a lot."}},
      {"tutorial2Known",
       0,
       {"あれ？\n前のこと覚えてる感じか。\nふ～ん...",
        "That? Do you remember the previous thing? Hmm ..."}},
      {"tutorial2Remake",
       0,
       {"う～ん、闘争本能が足りなかったかな...",
        "Hmmm, I wonder if my struggle instinct wasn't enough ..."}},
      {"sheepBattle",
       7,
       {"今回で{runNumber}回目の実験になる。", "This is {runNumber} times experiment."}},
      {"sheepDefeated", 0, {"...素晴らしい。", "...splendid."}},
      {"originGoodbye", 0, {"...思ったより冷静なんだね。", "... you're cooler than you think."}},
      {"originStory",
       0,
       {"僕は君のオリジン...\nとでもいうのかな。", "I wonder if it's your origin ..."}},
      {"originDefeated", 0, {"............", "............"}},
      {"firstFall", 0, {"ゲームオーバーだね。", "It's a game over."}},
  };
  for (const auto& q : quotes) {
    // Comparing the whole array checks both languages at once; the streamed name and row tell
    // which quote differs.
    EXPECT_EQ(lineOf(q.conversation, q.row), q.expected) << q.conversation << " " << q.row;
  }
  const Conversation* why = gameScript().find("tutorial2Why");
  ASSERT_NE(why, nullptr);
  // at() throws when the answer is absent, which the test framework reports as a failure instead
  // of reading past the end.
  EXPECT_EQ(why->choices.at(0).text,
            (std::array<std::string, 2>{"戦う理由がない", "There is no reason to fight"}));
  EXPECT_EQ(gameScript().find("tutorial3")->choices.at(1).text,
            (std::array<std::string, 2>{"...", "..."}));
}

// The sheep greets every remake the same way: the later runs open with the first run's lines.
TEST(TalkScriptTest, LaterRunsOpenWithTheFirstRunsLines) {
  auto texts = [](std::string_view name) {
    std::vector<std::array<std::string, 2>> out;
    for (const auto& line : gameScript().find(name)->lines) out.push_back(line.text);
    return out;
  };
  const auto first = texts("tutorial1");
  EXPECT_EQ(texts("tutorial2"), first);
  // Whole vectors are compared, so tutorial3 must have exactly the first two lines of tutorial1
  // and no third.
  EXPECT_EQ(texts("tutorial3"), (std::vector<std::array<std::string, 2>>{first[0], first[1]}));
  // Only the closing line has to match here; the lines before it may differ.
  EXPECT_EQ(texts("tutorial3Go").back(), texts("tutorialLesson").back());
}

TEST(TalkScriptTest, RunNumberFillsItsPlaceholder) {
  EXPECT_EQ(withRunNumber("This is {runNumber} times experiment.", 12),
            "This is 12 times experiment.");
  // Two placeholders side by side show that each occurrence is replaced, not just the first.
  EXPECT_EQ(withRunNumber("{runNumber}{runNumber}", 3), "33");
  EXPECT_EQ(withRunNumber("Hi.", 3), "Hi.");
}

// A small script around one conversation; `edit` replaces one piece of the good text.
std::string script(const std::string& from = "", const std::string& to = "") {
  // A valid chain to start from: "ask" leads to "go" by either answer, and "go" continues to
  // "end". It uses a choice, events, a picture and a run number, so each refusal below needs only
  // one edit.
  std::string text = R"({"conversations": [
    {"name": "ask", "speaker": "sheep", "lines": [{"ja": "いい?", "en": "Ready?"}],
     "choices": [{"ja": "うん", "en": "Yes", "next": "go"}, {"ja": "いや", "en": "No", "next": "go"}]},
    {"name": "go", "speaker": "sheep", "still": true, "onStart": "stopMusic",
     "lines": [{"ja": "行こう", "en": "Let's go", "onShow": "pointAtEnemy"},
               {"ja": "{runNumber}回目", "en": "Run {runNumber}", "picture": "origin"}],
     "then": "end"},
    {"name": "end", "speaker": "narrator", "lines": [{"ja": "終わり", "en": "The end"}],
     "onEnd": "gameOver"}
  ]})";
  if (!from.empty()) {
    // Only the first match is replaced, so an edit must quote enough text to hit the intended
    // place. The piece "next": "go"}, { includes the following brace to pick the first answer and
    // not the second.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Without this check, a piece that isn't found would make replace throw out_of_range and hide
    // the clearer failure recorded above.
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

TEST(TalkScriptTest, ReadsConversationsWithTheirEvents) {
  const TalkScript s = TalkScript::fromText(script(), "script.json", CatalogScope::Partial);
  ASSERT_EQ(s.conversations().size(), 3u);
  const Conversation& ask = *s.find("ask");
  ASSERT_EQ(ask.choices.size(), 2u);
  // Indexes in code count from zero, so this is the second answer, "No".
  EXPECT_EQ(ask.choices[1].next, "go");
  EXPECT_EQ(ask.choices[1].text[1], "No");
  const Conversation& go = *s.find("go");
  EXPECT_TRUE(go.still);
  EXPECT_EQ(go.onStart, TalkEvent::StopMusic);
  EXPECT_EQ(go.lines[0].onShow, TalkEvent::PointAtEnemy);
  EXPECT_EQ(go.lines[1].picture, TalkPicture::Origin);
  EXPECT_EQ(go.then, "end");
  EXPECT_EQ(s.find("end")->speaker, Speaker::Narrator);
  EXPECT_EQ(s.find("end")->onEnd, TalkEvent::GameOver);
  // An unknown name gives a null pointer, not an exception.
  EXPECT_EQ(s.find("missing"), nullptr);
}

TEST(TalkScriptTest, RefusesABrokenScriptNamingThePlace) {
  struct Case {
    std::string from, to, message;
  };
  // Positions in the messages count from one: the edit to the first answer is reported as
  // choices[1], and the third conversation as "conversation 3". The "then": "go" case closes a
  // ring, "go" to "end" and back to "go", which the loader must refuse because neither
  // conversation would be the last.
  const std::vector<Case> cases = {
      {R"("en": "Ready?")", R"("en": "")",
       R"(script.json: conversation "ask", line 1, field "en": must not be empty)"},
      {R"("en": "Let's go", )", R"("eng": "Let's go", )",
       R"(script.json: conversation "go", line 1, field "eng": unknown field)"},
      {R"("onShow": "pointAtEnemy")", R"("onShow": "pointAtFoe")",
       R"(conversation "go", line 1, field "onShow": "pointAtFoe" is not one of none, stopMusic)"},
      {R"("speaker": "narrator")", R"("speaker": "wolf")",
       R"(conversation "end", field "speaker": "wolf" is not one of rabbit, sheep)"},
      {R"("next": "go"}, {)", R"("next": "gone"}, {)",
       R"(conversation "ask", field "choices[1].next": names no conversation: "gone")"},
      {R"(, {"ja": "いや", "en": "No", "next": "go"})", "",
       R"(conversation "ask", field "choices": must hold two answers, got 1)"},
      {R"("name": "end")", R"("name": "go")",
       R"(script.json: conversation 3, field "name": repeats the name "go")"},
      {R"("name": "end")", R"("name": "the end")",
       R"(conversation 3, field "name": must be letters and digits only, got "the end")"},
      {R"("en": "Run {runNumber}")", R"("en": "Run {run}")",
       R"(conversation "go", line 2, field "en": holds a brace that is not {runNumber})"},
      {R"("onEnd": "gameOver"})", R"("then": "go"})",
       R"(conversation "go", field "then": comes back to "go": the talk would never end)"},
      {R"("then": "end"})", R"("then": "end", "onEnd": "gameOver"})",
       R"(conversation "go", field "onEnd": belongs to the conversation named in "then")"},
      {R"("lines": [{"ja": "終わり", "en": "The end"}])", R"("lines": [])",
       R"(conversation "end", field "lines": must be a non-empty array)"},
      {R"({"conversations": [)", R"({"talks": [)",
       R"(must hold an object with one member, the array "conversations")"},
  };
  for (const auto& c : cases) {
    try {
      // The result is dropped, since the call is expected to throw.
      TalkScript::fromText(script(c.from, c.to), "script.json", CatalogScope::Partial);
      // Reached only when the load returned normally, so an accepted broken script fails the test
      // instead of passing unnoticed.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const CatalogError& e) {
      // Looks for the expected text anywhere in the message, which lets some cases leave out the
      // file name or the end of a long list of allowed values.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << "\n  expected: " << c.message;
    }
  }
}

TEST(TalkScriptTest, TheGamesScriptMustHoldTheConversationsTheGameStarts) {
  try {
    // The same unedited text loads under Partial in the test above, so the scope alone causes this
    // refusal.
    TalkScript::fromText(script(), "script.json", CatalogScope::Complete);
    ADD_FAILURE() << "a script without the game's conversations was accepted";
  } catch (const CatalogError& e) {
    EXPECT_NE(
        std::string(e.what()).find(R"(has no conversation "shopGreetings", which the game starts)"),
        std::string::npos)
        << e.what();
  }
}

}  // namespace
