#include "screens/shop_panel_manager.h"

#include <gtest/gtest.h>

#include "core/stage_table.h"
#include "screens/card_detail_panel.h"
#include "screens/deck_list_panel.h"
#include "screens/ruby_disp_ui.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreensFixture;

class ShopTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    SaveData().init();
    GlobalParameter::resteAll(Mode::Normal);
  }
  void openShop() {
    engine.loadSceneNow(TagManager::SHOP_SCENE);
    canvas = &engine.createObject("Canvas");
    canvas->addBehaviour<engine::ui::Canvas>();
    auto& o = engine.createObject("Shop", canvas);
    shop = &o.addBehaviour<ShopPanelManager>();
    shop->cardList = &cards;
    shop->treasure = &treasures;
    shop->unitPanels = {tile("U0"), tile("U1"), tile("U2")};
    shop->treasurePanels = {tile("T0"), tile("T1"), tile("T2")};
    shop->lifePanel = tile("Life");
    shop->upgradePanel = tile("Upgrade");
    shop->deletePanel = tile("Delete");
    shop->lifeTextObject = label("LifePrice");
    shop->upgradeTextObject = label("UpgradePrice");
    shop->deleteTextObject = label("DeletePrice");
    shop->confirmButton = button("Confirm");
    shop->suspendButtonTextObj = label("Suspend");
    auto& detail = engine.createObject("Detail", canvas);
    detail.addBehaviour<CardDetailPanel>().cardList = &cards;
    detail.setActive(false);
    shop->cardDetailPanelObj = detail;
    auto& ruby = label("Ruby");
    ruby.addBehaviour<RubyDispUI>();
    shop->rubyUI = ruby;

    auto& listObj = engine.createObject("DeckList", canvas);
    list = &listObj.addBehaviour<DeckListPanel>();
    list->cardList = &cards;
    for (int i = 0; i < 30; ++i) list->selectablePanels.push_back(tile("Card" + std::to_string(i)));
    list->upgradeButtonObject = button("UpgradeButton");
    list->deleteButtonObject = button("DeleteButton");
    list->shopPanelManager = shop;
    shop->deckListPanel = list;
    engine.stepFrames(1);
    listObj.setActive(false);
  }
  void pick(const engine::ObjectRef& panel) { shop->onClickCardPanel(*panel.get()); }
  int gold(int amount) {
    GlobalParameter::subGold(GlobalParameter::getGold());
    GlobalParameter::addGold(amount);
    return amount;
  }

  ShopPanelManager* shop = nullptr;
  DeckListPanel* list = nullptr;
};

TEST_F(ShopTest, ToolPricesFollowTheCountersAndTreasures) {
  struct Case {
    const char* what;
    std::vector<TreasureId> owned;
    int lifes, upgrades, deletes;
    int heal, upgrade, del;
  };
  const Case cases[] = {
      {"first of each", {}, 0, 0, 0, 50, 30, 30},
      {"third heal, second upgrade", {}, 2, 1, 0, 150, 60, 30},
      {"membership card", {TreasureId::MembershipCard}, 4, 0, 0, 10, 30, 30},
      {"star dust after one upgrade", {TreasureId::StarDust}, 0, 1, 0, 50, 30, 30},
      {"washing board, no delete yet", {TreasureId::WashingBoad}, 0, 0, 0, 50, 30, 15},
  };
  openShop();
  for (const auto& c : cases) {
    GlobalParameter::playerTreasureList = c.owned;
    GlobalParameter::buyLifeCount = c.lifes;
    GlobalParameter::buyUpgradeCount = c.upgrades;
    GlobalParameter::buyDeleteCount = c.deletes;
    EXPECT_EQ(shop->getToolPrice(0), c.heal) << c.what;
    EXPECT_EQ(shop->getToolPrice(1), c.upgrade) << c.what;
    EXPECT_EQ(shop->getToolPrice(2), c.del) << c.what;
  }
}

TEST_F(ShopTest, HealUpgradeAndDeleteThenPricesRiseInTheNextShop) {
  gold(50 + 30 + 30);
  GlobalParameter::subHP(40);
  openShop();
  EXPECT_EQ(textOf(shop->lifeTextObject.get()), "50G");
  EXPECT_EQ(shop->unitPanels[0]->getBehaviour<SelectablePanel>()->text().back(), 'G');

  pick(shop->lifePanel);
  ASSERT_TRUE(interactable(shop->confirmButton.get()));
  shop->buy();
  EXPECT_EQ(GlobalParameter::getHP(), GlobalParameter::getHPMax());
  EXPECT_EQ(GlobalParameter::getGold(), 60);
  EXPECT_FALSE(shop->lifePanel->activeSelf());
  EXPECT_EQ(textOf(shop->lifeTextObject.get()), "100G");
  EXPECT_EQ(count("life_up"), 1);
  EXPECT_EQ(count("buy"), 1);

  // Upgrade: the list opens with HAMMER1 greyed; DOG1 at index 0 becomes DOG2.
  pick(shop->upgradePanel);
  shop->buy();
  ASSERT_TRUE(list->isOpen());
  EXPECT_EQ(GlobalParameter::getGold(), 60);
  auto tint = [&](size_t i) {
    return list->selectablePanels[i]
        ->findChild("Image")
        ->getBehaviour<engine::ui::Image>()
        ->color();
  };
  EXPECT_EQ(tint(6), DeckListPanel::kNoUpgradeTint);
  EXPECT_EQ(tint(0), engine::Color::white());
  list->onClickCardPanel(*list->selectablePanels[6].get());
  EXPECT_FALSE(interactable(list->upgradeButtonObject.get()));
  list->onClickCardPanel(*list->selectablePanels[0].get());
  list->clickUpgradeButton();
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(GlobalParameter::decklist[0], CardId::DOG2);
  EXPECT_EQ(GlobalParameter::getGold(), 30);
  EXPECT_EQ(GlobalParameter::buyUpgradeCount, 1);

  // Delete the card at index 3 of the seven.
  auto deck = GlobalParameter::decklist;
  pick(shop->deletePanel);
  shop->buy();
  list->onClickCardPanel(*list->selectablePanels[3].get());
  list->clickDeleteButton();
  deck.erase(deck.begin() + 3);
  EXPECT_EQ(GlobalParameter::decklist, deck);
  EXPECT_EQ(GlobalParameter::getGold(), 0);
  EXPECT_EQ(count("upgrade"), 1);
  EXPECT_EQ(count("delete"), 1);

  openShop();
  EXPECT_EQ(textOf(shop->lifeTextObject.get()), "100G");
  EXPECT_EQ(textOf(shop->upgradeTextObject.get()), "60G");
  EXPECT_EQ(textOf(shop->deleteTextObject.get()), "60G");
}

TEST_F(ShopTest, DeckLimitsBlockCardsAndDeletes) {
  gold(1000);
  GlobalParameter::decklist.assign(30, CardId::DOG1);
  openShop();
  pick(shop->unitPanels[0]);
  EXPECT_FALSE(interactable(shop->confirmButton.get()));
  shop->buy();
  EXPECT_EQ(GlobalParameter::decklist.size(), 30u);
  pick(shop->treasurePanels[0]);
  EXPECT_TRUE(interactable(shop->confirmButton.get()));

  for (int size : {5, 4}) {
    GlobalParameter::decklist.assign(static_cast<size_t>(size), CardId::DOG1);
    pick(shop->deletePanel);
    EXPECT_EQ(interactable(shop->confirmButton.get()), size == 5) << size;
  }
}

TEST_F(ShopTest, NotEnoughGoldLeavesConfirmOff) {
  gold(49);
  openShop();
  pick(shop->lifePanel);
  EXPECT_FALSE(interactable(shop->confirmButton.get()));
  shop->buy();
  EXPECT_EQ(GlobalParameter::getGold(), 49);
}

TEST_F(ShopTest, RubyShopSellsBoostsForRubies) {
  GlobalParameter::resteAll(Mode::NormalNoPower);
  GlobalParameter::isSumoguri = true;
  SaveData().addRuby(199);
  openShop();
  EXPECT_EQ(textOf(shop->upgradeTextObject.get()), "200");
  pick(shop->upgradePanel);
  EXPECT_FALSE(interactable(shop->confirmButton.get()));

  SaveData().addRuby(1);
  pick(shop->upgradePanel);
  ASSERT_TRUE(interactable(shop->confirmButton.get()));
  shop->buy();
  EXPECT_EQ(GlobalParameter::addPower, 1);
  EXPECT_EQ(SaveData().getRuby(), 0);
  EXPECT_FALSE(shop->upgradePanel->activeSelf());
  EXPECT_FALSE(GlobalParameter::isSumoguri);
  engine.stepFrames(1);
  EXPECT_EQ(textOf(shop->rubyUI.get()), "0");
}

TEST_F(ShopTest, RubyShopPricesCardsWithoutG) {
  GlobalParameter::resteAll(Mode::HardNoPower);
  // Only DOG4 is offerable in this catalog, so it is the first card offer.
  CardList only({screens_test::card(CardId::DOG4, CardData::Rank::Rank4)});
  openShop();
  engine.loadSceneNow(TagManager::SHOP_SCENE);
  canvas = &engine.createObject("Canvas");
  canvas->addBehaviour<engine::ui::Canvas>();
  auto& o = engine.createObject("Shop", canvas);
  auto& s = o.addBehaviour<ShopPanelManager>();
  s.cardList = &only;
  s.treasure = &treasures;
  s.unitPanels = {tile("U0"), tile("U1"), tile("U2")};
  engine.stepFrames(1);
  EXPECT_EQ(s.unitPanels[0]->getBehaviour<SelectablePanel>()->text(), "200");
  EXPECT_FALSE(s.unitPanels[1]->activeSelf());
}

TEST_F(ShopTest, GoodbyeWithSuspendStoresTheRunAfterASecond) {
  openShop();
  shop->onClickSuspendButton();
  EXPECT_EQ(textOf(shop->suspendButtonTextObj.get()), "Cancel");
  shop->clickByeButton();
  runSeconds(0.9);
  EXPECT_FALSE(SaveData().getSuspensionData().haveSuspension);
  runSeconds(1.3);
  EXPECT_EQ(engine.activeScene(), TagManager::TITLE_SCENE);
  EXPECT_TRUE(SaveData().getSuspensionData().haveSuspension);
}

TEST_F(ShopTest, GoodbyeGoesToTheNextBattle) {
  GlobalParameter::nextStageNum();
  openShop();
  shop->clickByeButton();
  shop->clickByeButton();
  runSeconds(2.2);
  EXPECT_EQ(engine.activeScene(), TagManager::BATTLE_SCENE);
  EXPECT_EQ(GlobalParameter::getStageNum(), 3);
}

}  // namespace
