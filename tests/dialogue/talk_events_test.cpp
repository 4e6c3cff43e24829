// A conversation written only in data sets off what it names: an answer leads to the
// conversation it names, a line's event fires when the line shows, the start and end events
// fire around it, and the run number is filled in, all through taps like a player's.
#include "dialogue/talk_fixture.h"

namespace dialogue_test {
namespace {

// The script gives the tests every kind of link they follow: two answers, a "then" chain, a line
// event and an end event. SetUp puts it in a second GameContext and builds the dialogue on that,
// with a FakeBattle to record what the events ask for. The tests start a conversation by name, tap
// through it, and compare the shown lines and the recorded calls after each step.
constexpr const char* kScript = R"({"conversations": [
  {"name": "ask", "speaker": "sheep", "lines": [{"ja": "いい?", "en": "Ready?"}],
   "choices": [{"ja": "うん", "en": "Yes", "next": "fight"},
               {"ja": "いや", "en": "No", "next": "leave"}]},
  {"name": "fight", "speaker": "sheep", "still": true,
   "lines": [{"ja": "{runNumber}回目", "en": "Run {runNumber}"},
             {"ja": "来い", "en": "Come", "onShow": "summonSheep"}],
   "then": "fightEnd"},
  {"name": "fightEnd", "speaker": "sheep", "lines": [{"ja": "さあ", "en": "Now"}],
   "onEnd": "gameOver"},
  {"name": "leave", "speaker": "narrator", "lines": [{"ja": "さよなら", "en": "Bye"}]}
]})";

class TalkEventsTest : public TalkFixture {
 protected:
  void SetUp() override {
    TalkFixture::SetUp();
    catalogs_ = std::make_unique<Catalogs>(
        Catalogs{context().cards(), context().treasures(), StageTable(),
                 TalkScript::fromText(kScript, "script.json", CatalogScope::Partial)});
    // It shares store_ with context(), so a play count raised by setPlayCount reaches the run
    // number in these lines. The language is fixed to English because the tests compare English
    // text.
    written_ = std::make_unique<GameContext>(*catalogs_, store_, Language::English);
    auto& gm = engine_.createObject("GameManager");
    battle_ = &gm.addBehaviour<FakeBattle>();
    talk_ = &buildTalkObjects(engine_, *written_, battleTalkLayout());
    talk_->useBattle(*battle_, gm);
    engine_.stepFrames(1);
    // The tests call startConversation directly, so the flag that tutorialStart leaves set is set
    // by hand here.
    talk_->isOnBattleTalk = true;
  }
  // Declared before written_, which is built on it, so it is destroyed after it.
  std::unique_ptr<Catalogs> catalogs_;
  std::unique_ptr<GameContext> written_;
};

TEST_F(TalkEventsTest, AnAnswerLeadsToItsConversationWhoseEventsFire) {
  // {runNumber} is the play count plus one, so 4 gives "Run 5".
  setPlayCount(4);
  ASSERT_TRUE(talk_->startConversation("ask"));
  finishTyping();
  ASSERT_TRUE(answersShown());
  EXPECT_EQ(talk_->sequenceAnswer, (std::vector<std::string>{"Yes", "No"}));
  tapButton(talk_->leftButton);
  EXPECT_EQ(character().animationSpeed(), 0) << "a still conversation";
  // "Now" belongs to fightEnd, yet it is already listed: the lines of a "then" conversation join
  // the sequence as soon as the first one starts.
  EXPECT_EQ(talk_->sequenceLines, (std::vector<std::string>{"Run 5", "Come", "Now"}));
  finishTyping();
  EXPECT_EQ(shown(), "Run 5");
  EXPECT_TRUE(battle_->summons.empty());
  tap();
  ASSERT_EQ(battle_->summons.size(), 1u) << "the line's event fires as it shows";
  EXPECT_EQ(battle_->summons[0].id, CardId::Sheep);
  finishTyping();
  tap();
  finishTyping();
  EXPECT_EQ(battle_->gameovers, 0) << "the end event waits for the last line";
  tap();
  EXPECT_EQ(battle_->gameovers, 1) << "the chained conversation's end";
  EXPECT_FALSE(battle_->isPaused);
}

// "leave" names no event and no following conversation, so one tap after its only line ends the
// talk and the battle double records nothing.
TEST_F(TalkEventsTest, TheOtherAnswerTakesTheOtherWay) {
  ASSERT_TRUE(talk_->startConversation("ask"));
  finishTyping();
  tapButton(talk_->rightButton);
  EXPECT_EQ(talk_->sequenceLines, std::vector<std::string>{"Bye"});
  EXPECT_FALSE(talk_->character->activeSelf()) << "the narrator has no character";
  finishTyping();
  tap();
  EXPECT_TRUE(battle_->summons.empty());
  EXPECT_EQ(battle_->gameovers, 0);
}

TEST_F(TalkEventsTest, AMissingConversationSaysSoAndShowsNothing) {
  EXPECT_FALSE(talk_->startConversation("nowhere"));
  EXPECT_TRUE(engine::logContains("TalkManager: the script has no conversation \"nowhere\""));
  EXPECT_FALSE(talk_->speechBubbleObject->activeSelf());
}

}  // namespace
}  // namespace dialogue_test
