// The shop keeper's greeting never stands between the player and the offers.
#include <gtest/gtest.h>

#include "battle/field_view.h"
#include "core/scene_names.h"
#include "dialogue/talk_manager.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/scenes.h"
#include "screens/hint_board.h"
#include "screens/shop_panel_manager.h"
#include "support/frontend_fixture.h"

namespace {

// Opens the shop with a new run and plenty of gold, then sends taps through the frontend's input,
// so whatever lies on top of an offer can really block it.
class ShopGreetingTest : public testing_support::FrontendFixture {
 protected:
  // The run is started and given its gold before the scene loads, so the shop is built over a run
  // in progress. Each call loads the scene again and replaces both pointers; objects taken from an
  // earlier call must not be used after it.
  void openShop() {
    scenes::registerAll(engine, context());
    context().run.startNew(Mode::Normal, context().profile());
    context().run.earnGold(1000);
    engine.loadSceneNow(scene_names::kShopScene);
    talk = engine.findBehaviour<TalkManager>();
    shop = engine.findBehaviour<ShopPanelManager>();
    ASSERT_TRUE(talk && shop);
  }
  void tap(const engine::GameObject& o) {
    const engine::Rect r = o.getBehaviour<engine::ui::RectTransform>()->screenRect();
    frontend->input().tap(r.center());
    // The frame lets the tap take effect before the caller looks. It also counts towards the
    // fade-in and the typing, which matters where frames are added up.
    engine.stepFrames(1);
  }
  // Gives what the bubble reads at this moment, so the result grows while the line is being typed.
  std::string line() const { return talk->textObj->getBehaviour<engine::ui::Text>()->getText(); }
  TalkManager* talk = nullptr;
  ShopPanelManager* shop = nullptr;
};

TEST_F(ShopGreetingTest, ATapOnAnOfferWhileTheGreetingTypesSelectsIt) {
  scenes::registerAll(engine, context());
  context().run.startNew(Mode::Normal, context().profile());
  context().run.earnGold(1000);
  engine.loadSceneNow(scene_names::kShopScene);
  auto* talk = engine.findBehaviour<TalkManager>();
  auto* shop = engine.findBehaviour<ShopPanelManager>();
  ASSERT_TRUE(talk && shop);
  // Past the scene's fade-in cover, into the greeting: the bubble is up and its line is still
  // being typed.
  engine.stepFrames(130);
  // Both checks guard the premise: if the line had finished or the bubble were gone, the tap below
  // would prove nothing about a greeting in the way.
  ASSERT_TRUE(talk->speechBubbleObject->activeSelf());
  ASSERT_FALSE(talk->canAdvance) << "the line is still typing";

  auto& offer = *shop->unitPanels[0].get();
  const engine::Rect r = offer.getBehaviour<engine::ui::RectTransform>()->screenRect();
  frontend->input().press({r.x + r.w / 2, r.y + r.h / 2});
  frontend->input().release();
  engine.stepFrames(1);
  EXPECT_EQ(shop->beforeSelectedObject.get(), &offer);
  // The deck size is taken just before buying, so growth by one shows that the tap made a
  // selection the shop can sell, not just a highlight.
  const size_t deck = context().run.deck().size();
  shop->buy();
  EXPECT_EQ(context().run.deck().size(), deck + 1) << "the tapped offer was bought";
}

TEST_F(ShopGreetingTest, ATapOnTheBubbleWhileTheLineTypesShowsItWholeAndTheNextTapIsFree) {
  openShop();
  engine.stepFrames(130);  // past the fade-in cover, the greeting typing
  ASSERT_TRUE(talk->speechBubbleObject->activeSelf());
  ASSERT_FALSE(talk->canAdvance) << "the line is still typing";
  // A snapshot before the tap; the line must be longer straight after it, and then stay the same
  // for 30 frames, which rules out typing that is still going on.
  const std::string typedSoFar = line();
  tap(*talk->speechBubbleObject.get());
  const std::string whole = line();
  EXPECT_GT(whole.size(), typedSoFar.size()) << "the tap shows the rest of the line";
  EXPECT_TRUE(talk->canAdvance) << "the line is whole";
  engine.stepFrames(30);
  EXPECT_EQ(line(), whole) << "nothing is left to type";
  EXPECT_TRUE(talk->speechBubbleObject->activeSelf()) << "the whole line stays up to be read";

  auto& offer = *shop->unitPanels[1].get();
  tap(offer);
  EXPECT_EQ(shop->beforeSelectedObject.get(), &offer) << "the next tap selects an offer";
}

TEST_F(ShopGreetingTest, TheShopHintIsSeenOnlyWhenShownAndPutAway) {
  // Marks the hint as not yet seen. It must be written before the shop opens, so that the scene
  // finds the hint still due.
  store_.setInt(HintBoard::storeKey(HintId::Shop), 0);
  openShop();
  auto& offer = *shop->unitPanels[0].get();
  // 60 frames leave the cover up. The tap adds one and the later 80 make 141, beyond the 130 the
  // other tests use to get past the fade-in.
  engine.stepFrames(60);
  tap(offer);  // under the fade-in cover
  EXPECT_FALSE(HintBoard::seen(store_, HintId::Shop));
  engine.stepFrames(80);
  auto* board = engine.findBehaviour<HintBoard>();
  ASSERT_TRUE(board && board->isShown());
  tap(offer);  // the hint's card is over the offers: nothing is chosen behind it
  EXPECT_FALSE(HintBoard::seen(store_, HintId::Shop));
  EXPECT_EQ(shop->beforeSelectedObject.get(), nullptr);
  // The Ok button is reached by names from the canvas down, so renaming any object on this path
  // breaks the test.
  tap(*engine.find("HintCanvas")
           ->findChild("HintBoard")
           ->findChild("Shown")
           ->findChild("Card")
           ->findChild("Ok"));
  EXPECT_TRUE(HintBoard::seen(store_, HintId::Shop));
  EXPECT_FALSE(board->isShown());
  // Confirms the greeting is still being typed, so the last tap has to select the offer past both
  // the closed hint and the unfinished line.
  ASSERT_FALSE(talk->canAdvance) << "the greeting still types";
  tap(offer);
  EXPECT_EQ(shop->beforeSelectedObject.get(), &offer);
}

}  // namespace

namespace {

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  // The comparisons are strict, so rectangles that merely touch do not overlap: one from 0 to 10
  // and one starting at 10 give 10 < 10, which is false.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(ShopGreetingTest, TheKeeperAndTheBubbleKeepOffTheRowsOnEveryScreenShape) {
  // A tall phone, the reference portrait and a landscape window.
  for (auto [w, h] : {std::pair{1080, 2400}, std::pair{1280, 1920}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // The size is set before the shop opens, so the layout is made for this shape from the start.
    engine.getSystem<engine::Screen>()->setSize(w, h);
    openShop();
    engine.stepFrames(130);
    ASSERT_TRUE(talk->speechBubbleObject->activeSelf());
    const engine::Rect bubble =
        talk->speechBubbleObject->getBehaviour<engine::ui::RectTransform>()->screenRect();
    // The unit panels go in first, which makes tiles.front() the first card offer; the check on
    // the keeper's height depends on that order.
    std::vector<engine::Rect> tiles;
    for (const auto* row : {&shop->unitPanels, &shop->treasurePanels})
      for (const auto& tile : *row)
        tiles.push_back(tile->getBehaviour<engine::ui::RectTransform>()->screenRect());
    for (const auto* tool : {&shop->lifePanel, &shop->upgradePanel, &shop->deletePanel})
      tiles.push_back((*tool)->getBehaviour<engine::ui::RectTransform>()->screenRect());
    for (const auto& tile : tiles)
      EXPECT_FALSE(overlap(bubble, tile)) << "the bubble covers a tile";
    // The keeper stands above the first row's caption, whatever the camera shows of the world.
    const engine::Vec2 keeper = field_view::worldToScreen(engine, talk->charObj->position());
    const engine::Rect firstRow = tiles.front();
    // Screen y grows upwards. With a first row at y 900 and 200 high, the keeper must be above
    // 1100; with a bubble at 1300 and 300 high, below 1600.
    EXPECT_GT(keeper.y, firstRow.y + firstRow.h) << "the keeper is above the rows";
    EXPECT_LT(keeper.y, bubble.y + bubble.h) << "beside the bubble";
  }
}

TEST_F(ShopGreetingTest, ATapOnTheWholeLinePutsTheBubbleAway) {
  openShop();
  engine.stepFrames(130);
  tap(*talk->speechBubbleObject.get());  // the rest of the line at once
  ASSERT_TRUE(talk->canAdvance);
  ASSERT_TRUE(talk->speechBubbleObject->activeSelf());
  // The same tap now has another effect: the first one finished the line, and this one dismisses
  // it. The 70 frames give the bubble time to go.
  tap(*talk->speechBubbleObject.get());
  engine.stepFrames(70);
  EXPECT_FALSE(talk->speechBubbleObject->activeSelf()) << "read and tapped: gone";
}

}  // namespace
