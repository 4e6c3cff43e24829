// The shop keeper: a greeting per visit that rotates through ten lines with the shop count,
// the twin sister on even counts, the ruby shop's own lines, and the farewell.
#include <set>

#include "dialogue/talk_fixture.h"

namespace dialogue_test {
namespace {

class ShopTalkTest : public TalkFixture {};

TEST_F(ShopTalkTest, GreetingRotatesWithTheShopCount) {
  struct Case {
    int count;
    size_t row;
    int next;
  };
  std::vector<Case> cases;
  for (int n = 0; n < 10; ++n) cases.push_back({n, static_cast<size_t>(n), n + 1 < 10 ? n + 1 : 0});
  cases.push_back({42, 0, 1});  // a count beyond the table starts the rotation again
  cases.push_back({-3, 0, 1});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    context().profile().setShopCount(c.count);
    engine::Engine engine;
    talk_ = &buildTalkObjects(engine, context(), shopTalkLayout());
    engine.stepFrames(1);
    EXPECT_EQ(context().profile().getShopCount(), c.next);
    EXPECT_EQ(character().animationSet(), c.row % 2 == 0 ? talk_->rabbitGirlAnimator : "rabbit");
    // Nothing is said while the scene fades in.
    engine.stepFrames(80);
    EXPECT_FALSE(talk_->speechBubbleObject->activeSelf());
    engine.stepFrames(12);
    EXPECT_TRUE(talk_->speechBubbleObject->activeSelf());
    for (int f = 0; f < 600 && !talk_->canAdvance; ++f) engine.stepFrames(1);
    EXPECT_EQ(shown(), linesOf("shopGreetings")[c.row]);
    talk_->talkNext();
    EXPECT_FALSE(talk_->speechBubbleObject->activeSelf()) << "one line, then the bubble closes";
  }
}

TEST_F(ShopTalkTest, TenVisitsComeBackToTheFirstGreeting) {
  std::vector<std::string> greetings;
  for (int visit = 0; visit < 11; ++visit) {
    engine::Engine engine;
    talk_ = &buildTalkObjects(engine, context(), shopTalkLayout());
    engine.stepFrames(1 + 90 + 200);
    greetings.push_back(shown());
  }
  EXPECT_EQ(greetings[10], greetings[0]);
  EXPECT_EQ(std::set<std::string>(greetings.begin(), greetings.end()).size(), 10u);
}

TEST_F(ShopTalkTest, RubyShopHasItsOwnLinesAndLeavesTheCount) {
  for (const char* lang : {"ja", "en"}) {
    SCOPED_TRACE(lang);
    context().language = languageFromCode(lang);
    const int index = std::string(lang) == "ja" ? 0 : 1;
    // The ruby shop is the stage-0 shop at the start of a run without power release.
    context().run.startNew(Mode::NormalNoPower, context().profile());
    ASSERT_TRUE(context().run.stage() == 0);
    context().profile().setShopCount(3);
    engine::Engine engine;
    talk_ = &buildTalkObjects(engine, context(), shopTalkLayout());
    engine.stepFrames(1 + 90 + 200);
    EXPECT_EQ(shown(), linesOf("rubyShopGreeting")[0]);
    EXPECT_EQ(index, static_cast<int>(context().language));
    EXPECT_EQ(context().profile().getShopCount(), 3);
    EXPECT_EQ(character().animationSet(), "rabbit");
    talk_->shopBye();
    engine.stepFrames(200);
    EXPECT_EQ(shown(), std::string(index == 0 ? "頑張ってきてね～。" : "Good luck!"));
  }
}

TEST_F(ShopTalkTest, FarewellIsSaidOverAnyGreetingAndTapsCannotCloseIt) {
  buildShop();
  engine_.stepFrames(95);  // the greeting is being typed
  talk_->shopBye();
  engine_.stepFrames(200);
  EXPECT_EQ(shown(), linesOf("shopFarewell")[0]);
  EXPECT_FALSE(talk_->canAdvance);
  tap();
  EXPECT_TRUE(talk_->speechBubbleObject->activeSelf());
}

TEST_F(ShopTalkTest, LeavingBeforeTheGreetingKeepsTheFarewell) {
  buildShop();
  engine_.stepFrames(30);
  talk_->shopBye();
  engine_.stepFrames(300);
  EXPECT_EQ(shown(), linesOf("shopFarewell")[0]);
}

}  // namespace
}  // namespace dialogue_test
