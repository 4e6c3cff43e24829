// The two story battles of the last stage and the hero's first fall.
#include "dialogue/script.h"

// Fills the tables for the two story battles and the first fall. TalkManager's start methods turn
// each table into lines of one language and play them in row order. Some rows are tied to their
// position or wording, so adding, moving or rewording a line can affect the code that plays it.
void fillStoryScript(TalkScript& s) {
  // Counting from 0, row 7 is only the tail of a sentence, so a row added before it would move the
  // experiment number onto the wrong line.
  s.sheepBattleLineList = {
      {"やあ。", "Hi."},
      {"ずいぶん強くなったね。\nここまで来るなんて見違えたよ。",
       "You've grown so strong. I hardly recognise you, making it all this way."},
      {"昔、この世界にはとても強い種族がいたんだ。",
       "Long ago, a very strong race lived in this world."},
      {"でもその種族は、\nずっと昔に滅んでしまった。", "But that race died out ages ago."},
      {"君はね、その種族をモデルにして生まれたんだよ。",
       "You see, you were modelled on that race."},
      {"そう、君を作ったのはこの僕さ。", "That's right. I'm the one who made you."},
      {"君が目覚めるたびに、\n僕はずっと君を観察してきた。",
       "Every time you woke up, I was there, watching you."},
      // Shown after sheepBattleLinePrefix and the number of this run.
      {"回目の実験になる。", " times experiment."},
      {"君は僕の望んだ姿になれたかな？", "Have you become what I was hoping for?"},
      {"それを確かめさせてもらうよ。", "Let me see it for myself."},
      {"手加減はしないからね。", "I won't hold back."},
      // Its end starts the boss music.
      {"さあ、かかっておいで！", "Now, come at me!"},
  };
  // The English prefix ends in a space and row 7 starts with one, which sets the number apart: run
  // 5 reads "This is 5 times experiment." The Japanese needs no spaces.
  s.sheepBattleLinePrefix = {"今回で", "This is "};
  s.sheepBattleDeadLineList = {
      {"...素晴らしい。", "...splendid."},
      {"実験は成功だ。\n君は僕の想像を超えてくれた。",
       "The experiment is a success. You went beyond anything I imagined."},
      {"もう君を縛るものは何もない。\nこれからは自由に生きるといい。",
       "Nothing binds you anymore. From now on, you are free."},
  };

  // clickButton recognises this conversation by comparing the current line with the row at the
  // same index here, before it looks at the play count. A tutorial question with the same text at
  // the same index would therefore be taken for this one.
  s.originLineList = {
      {"やっと会えたね。", "I finally met you."},
      {"ここは僕の意識の中の世界。\n君に直接話しかけているんだ。",
       "This is the world of my consciousness. I'm speaking to you directly."},
      {"今日はね、君にお別れを言いに来たんだ。", "I came to say goodbye to you."},
  };
  // Row 0 goes on the left button and row 1 on the right.
  s.originAnswerList = {{"さよなら!", "Goodbye!"}, {"君はだれ?", "Who are you?"}};
  // Only the left answer gets this extra line. The right one, "Who are you?", goes straight to
  // originLineList2, whose first row serves as its reply.
  s.originReply1 = {"...思ったより冷静なんだね。", "... you're cooler than you think."};
  s.originLineList2 = {
      {"僕は君のオリジン...\nとでもいうのかな。", "I wonder if it's your origin ..."},
      {"僕はウーラが最初に作った存在なんだ。", "I was the very first being Ula ever made."},
      {"でも僕は、ウーラとの戦いに敗れてしまった。", "But I fought Ula, and I lost."},
      {"体はなくなったけど、\n意識だけは残ったんだ。",
       "My body was gone, but my consciousness remained."},
      {"君が作り直されるたびに、\n僕の意識も君の中で生き続けてきた。",
       "Each time you were remade, my consciousness lived on inside you."},
      {"パワー解放で君に力を貸していたのも、\n実は僕なんだよ。",
       "The strength the power release gave you? That was me, too."},
      {"君はもう、僕よりずっと強くなった。", "You've become far stronger than I ever was."},
      {"だから最後に、\n君の強さを感じさせてほしいんだ。",
       "So, one last time, let me feel your strength."},
      {"僕の全力を受け止めてくれるかな？", "Will you take on everything I have?"},
      // Its end starts the boss music.
      {"さあ、最後の戦いを始めよう！", "Come, let our final battle begin!"},
  };
  s.originBattleDeadLineList = {
      {"............", "............"},
      {"...僕の負けだね。", "...I've lost."},
      {"君は本当に強くなった。\nもう思い残すことはないよ。",
       "You've truly grown strong. I have no regrets left."},
      {"ありがとう。\nそして、さようなら。", "Thank you. And farewell."},
  };

  // playerDeadTalkStart hides the character and centres the text on a card, so these lines have to
  // work without a visible speaker.
  s.firstDeadLineList = {
      {"ゲームオーバーだね。", "It's a game over."},
      {"今回の冒険はここでおしまい。", "Your adventure ends here."},
      {"集めたカードやお宝は\nすべて失われてしまうんだ。",
       "Every card and treasure you collected is lost."},
      {"でも、がっかりしないで。", "But don't be discouraged."},
      {"冒険で得た経験は\nルビーに変わって残るよ。",
       "The experience you gained stays with you as rubies."},
      {"ルビーでパワーを解放すれば、\n次の冒険はもっと楽になるよ。",
       "Spend rubies to release power, and your next adventure will go easier."},
      // Its end opens the game-over panel.
      {"さあ、もう一度挑戦しよう！", "Now, let's try again!"},
  };
}
