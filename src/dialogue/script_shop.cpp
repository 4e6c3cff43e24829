// The shop keeper: a greeting per visit (row = shop count) and the farewells.
#include "dialogue/script.h"

// Fills the shop keeper's tables, which greetInShop and shopBye read by row. The saved shop count
// picks the greeting and then moves on, going back to 0 after row 9. Even rows also switch the
// character to rabbitGirlAnimator, so inserting or removing a row changes who speaks the later
// ones.
void fillShopScript(TalkScript& s) {
  s.rabbitLineList = {
      {"いらっしゃ～い！\n欲しいもんをタップして選んでね。",
       "Welcome! Tap the one you want to select it."},
      {"HPが少ないときは\nちゃんと回復買っていくんよ!",
       "When HP is low, I will buy recovery properly!"},
      {"なんでも揃っとる\nうさぎ屋で～す。", "It's a rabbit shop that has everything."},
      {"いらっしゃ～い！\n君、初めに会ったときと印象変わったねえ。",
       "Welcome! You have a different impression than when you first met."},
      {"安いよ安いよ～。\n持ってけドロボー!\nえ、そんな安くない...?",
       "It's cheap, it's cheap ~. Take it with you! Yeah, it's not that cheap ...?"},
      {"おもち屋始めようかなぁ。\n儲かると思う？",
       "I wonder if I should start a mochi shop. Do you think it will be profitable?"},
      {"ふたごでお店やってま～す。\nウチが姉で～す。",
       "I'm going to open a shop with two. I'm my sister."},
      {"こどもじゃけん実はニンジンは嫌いなんよね～。",
       "Children's Jaken Actually, I don't like carrots."},
      {"お店いくつあるん?って思っとるよね。\n先回りして用意しとるんよ。",
       "You wonder how many stores there are? I'll prepare it in advance."},
      {"電子マネーは絶賛非対応中で～す。", "E-commerce is not being praised."},
  };
  s.rabbitRubyLineList = {"ルビーでお買い物できるよ～。\n今回の冒険でだけ有効だよ～。",
                          "You can shop at Ruby ~.\nIt's only valid for this adventure ~."};
  // Farewells do not rotate: shopBye reads row 0 directly, so neither table may be empty.
  s.rabbitByeLineList = {{"また来てね～。", "Please come again ~."}};
  s.rabbitRubyByeLineList = {{"頑張ってきてね～。", "Good luck!"}};
}
