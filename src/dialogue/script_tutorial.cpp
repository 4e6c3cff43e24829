// The battle tutorial of the first three runs, told by the sheep. The second and third runs
// open with lines of the first run's opening: the sheep greets every remake the same way.
#include "dialogue/script.h"

void fillTutorialScript(TalkScript& s) {
  s.sheepLineList11 = {
      {"やあ。", "Hi."},
      {"目が覚めたみたいだね。\nもうすぐ敵が来るよ。",
       "Looks like you're awake. An enemy will be here soon."},
      {"さあ、戦う準備をして！", "Come on, get ready to fight!"},
  };
  s.sheepAnswerList11 = {{"敵!?", "Enemy!?"}, {"君はだれ?", "Who are you?"}};
  s.sheepReply111 = {"うん、この世界の生き物は\nみんな好戦的でね。",
                     "Yeah, all the creatures in this world are warlike."};
  s.sheepReply112 = {"僕のことの方が気になるなんて余裕だね!\n素晴らしい!",
                     "I can afford to be more concerned about me! Great!"};
  s.sheepLineList12 = {
      {"僕はウーラ。\nこうみえて生物学者だよ。\n君に色々教えてあげるね。",
       "I'm Ula. You look like this and you're a biologist. I'll tell you a lot."},
      // Rows 1, 3 and 4 bring up the arrow and the hand.
      {"ほら、あそこに敵がいるでしょ？", "See? There's an enemy over there."},
      {"仲間を呼び出して\nやっつけちゃおう！", "Call out your friends and fight back!"},
      {"仲間を呼ぶにはエナジーが必要なんだ。\nエナジーは時間がたつとたまるよ。",
       "Calling a friend costs energy. Your energy fills up as time goes by."},
      {"エナジーがたまったら、\n手札のカードを戦場へドラッグしてね。",
       "Once you have enough energy, drag a card from your hand onto the field."},
      {"それじゃあ、がんばってね！", "Well then, good luck!"},
  };

  s.sheepLineList21 = s.sheepLineList11;
  s.sheepAnswerList21 = {{"知ってる!", "I know!"}, {"戦いたくない!", "I don't want to fight!"}};
  s.sheepLineList22 = {
      {"あれ？\n前のこと覚えてる感じか。\nふ～ん...",
       "That? Do you remember the previous thing? Hmm ..."},
      {"まあいいや、それなら話は早いね。\nがんばって！",
       "Oh well, that saves me the explanation. Do your best!"},
  };
  s.sheepLineList23 = {
      {"ありゃりゃ...\nそれは困るな。", "There is ... that's a problem."},
      {"どうして戦いたくないの？", "Why don't you want to fight?"},
  };
  s.sheepAnswerList22 = {{"戦う理由がない", "There is no reason to fight"},
                         {"戦いたくない!", "I don't want to fight!"}};
  s.sheepLineList24 = {
      {"う～ん、闘争本能が足りなかったかな...",
       "Hmmm, I wonder if my struggle instinct wasn't enough ..."},
      // Its end brings the sheep onto the field.
      {"仕方ない、君は作り直しだね。\nまずは僕が相手をしてあげるよ。",
       "Oh well, you'll have to be remade. But first, I'll fight you myself."},
  };

  s.sheepLineList31 = {s.sheepLineList11[0], s.sheepLineList11[1]};
  s.sheepAnswerList31 = {{"行ってきます。", "I'm going."}, {"...", "..."}};
  s.sheepLineList32 = {
      {"やるべきことは分かってるようだね。", "You seem to know what to do."},
      {"忘れないでね、僕はいつも君を見ているよ。", "Don't forget: I'm always watching you."},
      s.sheepLineList12[5],
  };
}
