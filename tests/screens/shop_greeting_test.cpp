// The shop keeper's greeting never stands between the player and the offers.
#include <gtest/gtest.h>

#include "core/tag_manager.h"
#include "dialogue/talk_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/scenes.h"
#include "screens/shop_panel_manager.h"
#include "support/frontend_fixture.h"

namespace {

class ShopGreetingTest : public testing_support::FrontendFixture {};

TEST_F(ShopGreetingTest, ATapOnAnOfferWhileTheGreetingTypesSelectsIt) {
  scenes::registerAll(engine, context());
  context().run.startNew(Mode::Normal, context().profile());
  context().run.earnGold(1000);
  engine.loadSceneNow(TagManager::kShopScene);
  auto* talk = engine.findBehaviour<TalkManager>();
  auto* shop = engine.findBehaviour<ShopPanelManager>();
  ASSERT_TRUE(talk && shop);
  // Past the scene's fade-in cover, into the greeting: the bubble is up and its line is still
  // being typed.
  engine.stepFrames(130);
  ASSERT_TRUE(talk->speechBubbleObject->activeSelf());
  ASSERT_FALSE(talk->canAdvance) << "the line is still typing";

  auto& offer = *shop->unitPanels[0].get();
  const engine::Rect r = offer.getBehaviour<engine::ui::RectTransform>()->screenRect();
  frontend->input().press({r.x + r.w / 2, r.y + r.h / 2});
  frontend->input().release();
  engine.stepFrames(1);
  EXPECT_EQ(shop->beforeSelectedObject.get(), &offer);
  const size_t deck = context().run.deck().size();
  shop->buy();
  EXPECT_EQ(context().run.deck().size(), deck + 1) << "the tapped offer was bought";
}

}  // namespace
