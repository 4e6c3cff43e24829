/*
 * Checks what the shop sells, at what price, and how the player leaves it, by calling the panel's
 * click handlers directly instead of sending taps. A test sets up the run's gold and deck, opens
 * the shop, picks a panel and buys. Healing and cards are settled by buy() itself, while upgrade
 * and delete open the deck list, whose own buttons change the deck and take the gold. The run and
 * the profile outlast the screen, so a second shop in the same run shows the raised prices. Each
 * opening replaces the pointers to the shop and the list.
 */
#include "screens/shop_panel_manager.h"

#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "core/stage_table.h"
#include "screens/card_detail_panel.h"
#include "screens/deck_panel.h"
#include "screens/ruby_readout.h"
#include "screens/settings_panel.h"
#include "screens/shop_screen.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreensFixture;

// Readies the profile before starting the run, since startNew takes the profile. Tests that need
// another mode start the run again before opening the shop.
class ShopTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    profile().init();
    run().startNew(Mode::Normal, profile());
  }
  /// The shop screen as the scene builds it, over `context` (the small catalogs by default).
  void openShop(GameContext* context = nullptr) {
    engine.loadSceneNow(scene_names::kShopScene);
    // The view is a local, so the two pointers kept from it have to refer to objects that live on
    // in the scene.
    ShopView view = buildShopScreen(engine, context ? *context : game(), nullptr);
    shop = &view.shop;
    list = &view.deckPanel;
    engine.stepFrames(1);
  }
  // Selects without buying. It calls the handler itself, so no cover or hit test comes into play.
  void pick(const engine::ObjectRef& panel) { shop->onClickCardPanel(*panel.get()); }
  // Sets the gold to an exact amount instead of adding to it: what the run holds is spent first.
  int gold(int amount) {
    run().spendGold(run().gold());
    run().earnGold(amount);
    return amount;
  }

  ShopPanelManager* shop = nullptr;
  DeckPanel* list = nullptr;
};

TEST_F(ShopTest, ALanguageChangeRelabelsTheOpenShopAndKeepsItsOffers) {
  openShop();
  // An offer is picked before the change so that the detail panel has a name to show again in the
  // other language.
  pick(shop->unitPanels[0]);
  // Copies, not references, so that a shop that drew new offers during the relabelling would
  // differ from them.
  const auto cards = shop->cardOffers;
  const auto treasures = shop->treasureStructs;
  const int gold = run().gold();
  ASSERT_FALSE(cards.empty());
  ASSERT_EQ(shop->cardDetailPanel->nameText(), cards[0]->cardNameEng);

  openSettings(engine, game()).setLanguage(LanguageChoice::Japanese);
  engine.stepFrames(1);
  auto& root = shop->gameObject();
  // Collected in child order, so the comparison below checks the order of the captions as well as
  // their words.
  std::vector<std::string> captions;
  for (const auto* child : root.children()) {
    if (child->name() == "Caption") captions.push_back(textOf(child));
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"カード", "おたから", "どうぐ"}));
  EXPECT_EQ(textOf(root.findChild("Buy")->findChild("Label")), "購入");
  EXPECT_EQ(textOf(root.findChild("Bye")->findChild("Label")), "出発");
  EXPECT_EQ(textOf(shop->suspendButtonText.get()), "中断");
  EXPECT_EQ(shop->cardDetailPanel->nameText(), cards[0]->cardName) << "the shown offer refills";
  EXPECT_EQ(textOf(list->gameObject().findChild("Title")), "デッキ");

  EXPECT_EQ(shop->cardOffers, cards);
  EXPECT_EQ(shop->treasureStructs, treasures);
  EXPECT_EQ(run().gold(), gold);

  // A suspend toggled before the change keeps its state's words in the new language.
  shop->onClickSuspendButton();
  EXPECT_EQ(textOf(shop->suspendButtonText.get()), "中断しない");
  openSettings(engine, game()).setLanguage(LanguageChoice::English);
  engine.stepFrames(1);
  EXPECT_EQ(textOf(shop->suspendButtonText.get()), "Don't suspend");
  // The note belongs to the suspend state, so it too must still be shown after the change.
  EXPECT_TRUE(shop->suspendNote && shop->suspendNote->activeInHierarchy());
  EXPECT_EQ(textOf(root.findChild("Buy")->findChild("Label")), "Buy");
}

TEST_F(ShopTest, HealUpgradeAndDeleteThenPricesRiseInTheNextShop) {
  // Exactly enough for the three services: 110 less 50 leaves 60, less 30 leaves 30, less 30
  // leaves 0. A wrong charge at any step shows in the next check.
  gold(50 + 30 + 30);
  run().loseHp(40);
  openShop();
  EXPECT_EQ(textOf(shop->lifeTextObject.get()), "50G");
  EXPECT_EQ(shop->unitPanels[0]->getBehaviour<SelectablePanel>()->text().back(), 'G');

  pick(shop->lifePanel);
  ASSERT_TRUE(interactable(shop->confirmButton.get()));
  shop->buy();
  EXPECT_EQ(run().hp(), run().maxHp());
  EXPECT_EQ(run().gold(), 60);
  EXPECT_FALSE(shop->lifePanel->activeSelf());
  EXPECT_EQ(textOf(shop->lifeTextObject.get()), "100G");
  EXPECT_EQ(count("life_up"), 1);
  EXPECT_EQ(count("buy"), 1);

  // Upgrade: the list opens with Hammer1 greyed; Dog1 at index 0 becomes Dog2.
  pick(shop->upgradePanel);
  // For an upgrade, buy() just opens the list. The gold stays at 60 until a card is confirmed
  // there.
  shop->buy();
  ASSERT_TRUE(list->isOpen());
  EXPECT_EQ(run().gold(), 60);
  auto tint = [&](size_t i) {
    return list->selectablePanels[i]
        ->getBehaviour<SelectablePanel>()
        ->artwork->getBehaviour<engine::ui::Image>()
        ->color();
  };
  EXPECT_EQ(tint(6), DeckPanel::kNoUpgradeTint);
  EXPECT_EQ(tint(0), engine::Color::white());
  // The greyed card can still be clicked, but it must leave the upgrade button off. Picking index
  // 0 afterwards shows the list recovers from that choice.
  list->onClickCardPanel(*list->selectablePanels[6].get());
  EXPECT_FALSE(interactable(list->upgradeButtonObject.get()));
  list->onClickCardPanel(*list->selectablePanels[0].get());
  list->clickUpgradeButton();
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(run().deck()[0], CardId::Dog2);
  EXPECT_EQ(run().gold(), 30);
  EXPECT_EQ(run().upgradePurchases(), 1);

  // Delete the card at index 3 of the seven.
  auto deck = run().deck();
  pick(shop->deletePanel);
  shop->buy();
  list->onClickCardPanel(*list->selectablePanels[3].get());
  list->clickDeleteButton();
  // The same removal is made on a copy taken earlier, so the comparison also proves that the
  // remaining cards kept their order.
  deck.erase(deck.begin() + 3);
  EXPECT_EQ(run().deck(), deck);
  EXPECT_EQ(run().gold(), 0);
  EXPECT_EQ(count("upgrade"), 1);
  EXPECT_EQ(count("delete"), 1);

  // The run carries the number of purchases into the next shop, where heal has gone from 50 to 100
  // and the other two from 30 to 60.
  openShop();
  EXPECT_EQ(textOf(shop->lifeTextObject.get()), "100G");
  EXPECT_EQ(textOf(shop->upgradeTextObject.get()), "60G");
  EXPECT_EQ(textOf(shop->deleteTextObject.get()), "60G");
}

TEST_F(ShopTest, DeckLimitsBlockCardsAndDeletes) {
  gold(1000);
  fillDeck(30);
  openShop();
  pick(shop->unitPanels[0]);
  EXPECT_FALSE(interactable(shop->confirmButton.get()));
  // buy() is called although the button is off, so the refusal has to come from buy() as well and
  // not rest on the button alone.
  shop->buy();
  EXPECT_EQ(run().deck().size(), 30u);
  pick(shop->treasurePanels[0]);
  EXPECT_TRUE(interactable(shop->confirmButton.get()));

  // The limit is tried on both sides: a deck of 5 may lose a card, a deck of 4 may not. Picking
  // the panel again makes the shop judge the new deck.
  for (int size : {5, 4}) {
    fillDeck(size);
    pick(shop->deletePanel);
    EXPECT_EQ(interactable(shop->confirmButton.get()), size == 5) << size;
  }
}

TEST_F(ShopTest, NotEnoughGoldLeavesConfirmOff) {
  // One short of the 50 that healing costs.
  gold(49);
  openShop();
  pick(shop->lifePanel);
  EXPECT_FALSE(interactable(shop->confirmButton.get()));
  shop->buy();
  EXPECT_EQ(run().gold(), 49);
}

TEST_F(ShopTest, RubyShopSellsBoostsForRubies) {
  run().startNew(Mode::NormalNoPower, profile());
  // Set to true by hand, so that the false read after the purchase must come from buying the
  // boost.
  run().setBoughtNothing(true);
  // 199 is one short of the price of 200; the single ruby added later makes it exact, and the
  // purchase leaves 0.
  profile().addRuby(199);
  openShop();
  EXPECT_EQ(textOf(shop->upgradeTextObject.get()), "200");
  pick(shop->upgradePanel);
  EXPECT_FALSE(interactable(shop->confirmButton.get()));

  profile().addRuby(1);
  pick(shop->upgradePanel);
  ASSERT_TRUE(interactable(shop->confirmButton.get()));
  shop->buy();
  EXPECT_EQ(run().releasePower(), 1);
  EXPECT_EQ(profile().getRuby(), 0);
  EXPECT_FALSE(shop->upgradePanel->activeSelf());
  EXPECT_FALSE(run().boughtNothing());
  // The ruby readout is checked only after a frame, which gives it the chance to take up the new
  // amount.
  engine.stepFrames(1);
  EXPECT_EQ(textOf(shop->rubyUi.get()), "0");
}

TEST_F(ShopTest, RubyShopPricesCardsWithoutG) {
  run().startNew(Mode::HardNoPower, profile());
  // Only Dog4 is offerable in this catalog, so it is the first card offer.
  Catalogs only{CardCatalog({screens_test::card(CardId::Dog4, CardData::Rank::Rank4)}),
                screens_test::smallTreasures(), StageTable()};
  GameContext onlyDog4(only, store_, Language::English);
  // This context has a run of its own, so the run started above for the fixture's context does not
  // serve it.
  onlyDog4.run.startNew(Mode::HardNoPower, profile());
  openShop(&onlyDog4);
  EXPECT_EQ(shop->unitPanels[0]->getBehaviour<SelectablePanel>()->text(), "200");
  EXPECT_FALSE(shop->unitPanels[1]->activeSelf());
  // The shop was built over a context local to this test. Leaving the scene here takes the shop
  // down before that context goes out of scope.
  engine.loadSceneNow(scene_names::kTitleScene);
  engine.stepFrames(1);
}

TEST_F(ShopTest, GoodbyeWithSuspendStoresTheRunAfterASecond) {
  openShop();
  shop->onClickSuspendButton();
  EXPECT_EQ(textOf(shop->suspendButtonText.get()), "Don't suspend");
  shop->clickByeButton();
  // At 0.9 seconds nothing may be stored yet. The next 1.3 bring the total to 2.2, by when the run
  // is stored and the title is up.
  runSeconds(0.9);
  EXPECT_FALSE(profile().getSuspensionData().haveSuspension);
  runSeconds(1.3);
  EXPECT_EQ(engine.activeScene(), scene_names::kTitleScene);
  EXPECT_TRUE(profile().getSuspensionData().haveSuspension);
}

TEST_F(ShopTest, GoodbyeGoesToTheNextBattle) {
  run().nextStage();
  openShop();
  shop->clickByeButton();
  // The second press falls in the wait before the scene changes and must not count: the stage
  // would otherwise have moved on twice.
  shop->clickByeButton();
  runSeconds(2.2);
  EXPECT_EQ(engine.activeScene(), scene_names::kBattleScene);
  EXPECT_EQ(run().stage(), 3);
}

}  // namespace
