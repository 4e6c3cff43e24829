#include "screens/result_panel.h"

#include <gtest/gtest.h>

#include "battle/unit.h"
#include "core/stage_table.h"
#include "screens/card_detail_panel.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreensFixture;

class ResultPanelTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    SaveData().init();
  }
  void atStage(int stage) {
    while (GlobalParameter::getStageNum() < stage) GlobalParameter::nextStageNum();
  }
  ResultPanel& show() {
    auto& o = engine.createObject("ResultPanel", canvas);
    auto& p = o.addBehaviour<ResultPanel>();
    p.cardList = &cards;
    p.treasure = &treasures;
    p.selectablePanel = {tile("R0"), tile("R1"), tile("R2")};
    auto& detail = engine.createObject("Detail", canvas);
    auto& d = detail.addBehaviour<CardDetailPanel>();
    d.cardList = &cards;
    d.treasure = &treasures;
    d.nameObj = label("Name");
    detail.setActive(false);
    p.cardDetailPanelObj = detail;
    p.confirmButton = button("Confirm");
    p.suspendButtonTextObj = label("SuspendLabel");
    p.clearTextObj = label("Clear");
    auto& bubble = engine.createObject("Bubble", canvas);
    bubble.addBehaviour<engine::ui::Image>().setAlpha(0);
    p.FukidashiObj = bubble;
    p.FukidashiTextObj = label("Tip");
    engine.stepFrames(1);
    return p;
  }
  void fillDeck(int size) {
    GlobalParameter::decklist.assign(static_cast<size_t>(size), CardId::DOG1);
  }
};

TEST_F(ResultPanelTest, GoldWithDonationBoxAndInsurance) {
  struct Case {
    const char* what;
    std::vector<TreasureId> owned;
    int hp, gold;
  };
  const Case cases[] = {
      {"plain", {}, 70, 30},
      {"donation box, 14 cards", {TreasureId::DonationBox}, 70, 50},
      {"both at 20 HP", {TreasureId::DonationBox, TreasureId::Insurance}, 20, 100},
      {"both at 21 HP", {TreasureId::DonationBox, TreasureId::Insurance}, 21, 50},
      {"insurance alone at 5 HP", {TreasureId::Insurance}, 5, 60},
  };
  for (const auto& c : cases) {
    GlobalParameter::resteAll(Mode::Normal);
    fillDeck(14);
    GlobalParameter::playerTreasureList = c.owned;
    GlobalParameter::subHP(GlobalParameter::getHP() - c.hp);
    EXPECT_EQ(ResultPanel::clearGold(5), c.gold) << c.what;
  }
  GlobalParameter::resteAll(Mode::Hard);
  EXPECT_EQ(ResultPanel::clearGold(20), 112);
}

TEST_F(ResultPanelTest, PaysGoldAndOffersThreeDifferentCards) {
  const int before = GlobalParameter::getGold();
  auto& p = show();
  EXPECT_EQ(GlobalParameter::getGold(), before + 30);
  EXPECT_EQ(textOf(p.clearTextObj.get()), "Stage Clear!\n\n30G Get!\nPlease choose a reward.");
  ASSERT_EQ(p.cardDatas.size(), 3u);
  EXPECT_NE(p.cardDatas[0], p.cardDatas[1]);
  EXPECT_NE(p.cardDatas[1], p.cardDatas[2]);
  EXPECT_FALSE(interactable(p.confirmButton.get()));
  EXPECT_EQ(p.selectablePanel[1]->getBehaviour<SelectablePanel>()->sprite(),
            p.cardDatas[1]->sprite);
}

class HeroDouble : public Unit {
 public:
  void increaseHp(int val) override { healed += val; }
  int healed = 0;
};

TEST_F(ResultPanelTest, NabeHealsTheHeroByHalfTheDeck) {
  auto& hero = engine.createObject("Hero");
  hero.setTag(TagManager::PLAYER_TAG);
  auto& unit = hero.addBehaviour<HeroDouble>();
  unit.setEnabled(false);
  GlobalParameter::playerTreasureList = {TreasureId::Nabe};
  show();
  EXPECT_EQ(unit.healed, 3);
}

TEST_F(ResultPanelTest, TwentyNineCardsTakeOneMoreThenTheLimitShows) {
  fillDeck(29);
  auto& p = show();
  p.onClickCardPanel(*p.selectablePanel[2].get());
  EXPECT_TRUE(interactable(p.confirmButton.get()));
  EXPECT_EQ(p.selectablePanel[2]->localScale().x, SelectablePanel::kEmphasisScale);
  const CardId taken = p.cardDatas[2]->cardId;
  p.onClickConfirmButton();
  ASSERT_EQ(GlobalParameter::decklist.size(), 30u);
  EXPECT_EQ(GlobalParameter::decklist.back(), taken);
  runSeconds(1.2);
  EXPECT_EQ(GlobalParameter::getStageNum(), 2);

  canvas = &engine.createObject("Canvas");
  canvas->addBehaviour<engine::ui::Canvas>();
  auto& next = show();
  EXPECT_EQ(textOf(next.clearTextObj.get()),
            "Stage Clear!\n\n30G Get!\nCan't have any more cards!");
  EXPECT_FALSE(next.confirmButton->activeSelf());
  next.onClickCardPanel(*next.selectablePanel[0].get());
  next.onClickConfirmButton();
  EXPECT_EQ(GlobalParameter::decklist.size(), 30u);
}

TEST_F(ResultPanelTest, BossStageOffersUnownedBossTreasuresEvenWithAFullDeck) {
  atStage(10);
  fillDeck(30);
  GlobalParameter::playerTreasureList = {TreasureId::Peach, TreasureId::Sword};
  auto& p = show();
  ASSERT_EQ(p.treasureDatas.size(), 2u);
  EXPECT_TRUE(p.confirmButton->activeSelf());
  EXPECT_FALSE(p.selectablePanel[2]->activeSelf());
  p.onClickCardPanel(*p.selectablePanel[1].get());
  const TreasureId offered = p.treasureDatas[1]->id;
  EXPECT_TRUE(offered == TreasureId::Hakama || offered == TreasureId::Gyokuro);
  p.onClickConfirmButton();
  EXPECT_EQ(GlobalParameter::playerTreasureList.back(), offered);
}

TEST_F(ResultPanelTest, TipIsTypedAfterABeatAndTheCountWraps) {
  SaveData().setTipCount(20);
  auto& p = show();
  runSeconds(0.9);
  EXPECT_EQ(p.FukidashiObj->getBehaviour<engine::ui::Image>()->alpha(), 0);
  EXPECT_EQ(SaveData().getTipCount(), 20);
  runSeconds(6);
  EXPECT_FLOAT_EQ(p.FukidashiObj->getBehaviour<engine::ui::Image>()->alpha(), 1);
  EXPECT_EQ(textOf(p.FukidashiTextObj.get()), ResultPanel::tipsList[20][1]);
  EXPECT_EQ(SaveData().getTipCount(), 0);
}

TEST_F(ResultPanelTest, SuspendToggledTwiceGoesOn) {
  auto& p = show();
  p.onClickSuspendButton();
  EXPECT_EQ(textOf(p.suspendButtonTextObj.get()), "Cancel");
  p.onClickSuspendButton();
  EXPECT_EQ(textOf(p.suspendButtonTextObj.get()), "Suspend");
  p.onClickSkipButton();
  runSeconds(1.2);
  EXPECT_EQ(GlobalParameter::getStageNum(), 2);
  EXPECT_FALSE(SaveData().getSuspensionData().haveSuspension);
}

TEST_F(ResultPanelTest, SuspendAndSkipStoresTheRunWithoutACardAndResumesOnce) {
  atStage(9);
  auto& p = show();
  const auto deck = GlobalParameter::decklist;
  const int gold = GlobalParameter::getGold();
  p.onClickSuspendButton();
  p.onClickSkipButton();
  p.onClickSkipButton();
  runSeconds(1.2);
  EXPECT_EQ(engine.activeScene(), TagManager::TITLE_SCENE);
  auto stored = SaveData().getSuspensionData();
  ASSERT_TRUE(stored.haveSuspension);
  EXPECT_EQ(stored.stage, 9);
  EXPECT_EQ(stored.decklist, deck);
  EXPECT_EQ(stored.gold, gold);
  // Resumed from the title: the next stage, a boss, and the stored run is gone.
  StageTable::startSuspendGame(engine);
  runSeconds(1.2);
  EXPECT_EQ(engine.activeScene(), TagManager::BATTLE_SCENE);
  EXPECT_EQ(GlobalParameter::getStageNum(), 10);
  EXPECT_FALSE(SaveData().getSuspensionData().haveSuspension);
}

}  // namespace
