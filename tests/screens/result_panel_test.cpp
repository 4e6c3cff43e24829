/*
 * Checks the reward step after a won stage: the gold paid, the cards or boss treasures offered,
 * the healing asked for, the tip, and the choice to suspend. The panel comes from the battle's own
 * builder, and the tests call its click handlers directly instead of tapping. Effects are read
 * from the run, the profile and the panel's public fields. Moving on changes the scene after a
 * delay, so tests that follow it run 1.2 seconds before looking at the stage or the scene.
 */
#include "screens/result_panel.h"

#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "core/stage_table.h"
#include "screens/battle_panels.h"
#include "screens/card_detail_panel.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreensFixture;

class ResultPanelTest : public ScreensFixture {
 protected:
  // The base set-up has to come first, since profile() reads through the game context it creates.
  void SetUp() override {
    ScreensFixture::SetUp();
    profile().init();
  }
  // Moves forward only; a run already at or past the stage is left alone.
  void atStage(int stage) {
    while (run().stage() < stage) run().nextStage();
  }
  /// The result panel as the battle builds it, shown.
  ResultPanel& show() {
    // The first call just records what exists; later calls destroy the canvases made since, so a
    // panel reference from an earlier show() must not be used after this.
    clearScreens();
    auto& p =
        buildResultPanel(engine, game(), 30, [this](int amount) { healed.push_back(amount); });
    p.gameObject().setActive(true);
    engine.stepFrames(1);
    return p;
  }
  /// What the panel asked the battle to heal, in order.
  std::vector<int> healed;
};

TEST_F(ResultPanelTest, PaysGoldAndOffersThreeDifferentCards) {
  // Read before show(), because the 30 G are already paid when it returns.
  const int before = run().gold();
  auto& p = show();
  EXPECT_EQ(run().gold(), before + 30);
  EXPECT_EQ(textOf(p.clearText.get()), "Stage Clear!\n\nYou got 30 G!\nPlease choose a reward.");
  ASSERT_EQ(p.cardOffers.size(), 3u);
  EXPECT_NE(p.cardOffers[0], p.cardOffers[1]);
  EXPECT_NE(p.cardOffers[1], p.cardOffers[2]);
  EXPECT_FALSE(interactable(p.confirmButton.get()));
  EXPECT_EQ(p.selectablePanel[1]->getBehaviour<SelectablePanel>()->sprite(),
            p.cardOffers[1]->sprite);
}

// Half of the seven-card starting deck, rounded down, is 3. The first show, without the treasure,
// asks for nothing, so the list holds a single entry.
TEST_F(ResultPanelTest, NabeAsksTheBattleToHealTheHeroByHalfTheDeck) {
  show();
  EXPECT_TRUE(healed.empty());
  run().addTreasure(TreasureId::HotPot);
  show();
  EXPECT_EQ(healed, std::vector<int>{3});
}

TEST_F(ResultPanelTest, TwentyNineCardsTakeOneMoreThenTheLimitShows) {
  fillDeck(29);
  auto& p = show();
  p.onClickCardPanel(*p.selectablePanel[2].get());
  EXPECT_TRUE(interactable(p.confirmButton.get()));
  EXPECT_EQ(p.selectablePanel[2]->localScale().x, SelectablePanel::kEmphasisScale);
  // Noted before confirming, to compare with the card that ends up last in the deck.
  const CardId taken = p.cardOffers[2]->cardId;
  p.onClickConfirmButton();
  ASSERT_EQ(run().deck().size(), 30u);
  EXPECT_EQ(run().deck().back(), taken);
  runSeconds(1.2);
  EXPECT_EQ(run().stage(), 2);

  auto& next = show();
  EXPECT_EQ(textOf(next.clearText.get()),
            "Stage Clear!\n\nYou got 30 G!\nCan't have any more cards!");
  EXPECT_FALSE(next.confirmButton->activeSelf());
  // The tile and the confirm handler are still called although the button is hidden, to show that
  // the deck stays at 30.
  next.onClickCardPanel(*next.selectablePanel[0].get());
  next.onClickConfirmButton();
  EXPECT_EQ(run().deck().size(), 30u);
}

// The fixture's catalog has four boss treasures. With Peach and Sword owned, two remain, so the
// third tile is hidden. Their order is not fixed, hence the check for either one. The 30-card
// limit does not hide the confirm button here, because a treasure takes no place in the deck.
TEST_F(ResultPanelTest, BossStageOffersUnownedBossTreasuresEvenWithAFullDeck) {
  atStage(10);
  fillDeck(30);
  run().addTreasure(TreasureId::Peach);
  run().addTreasure(TreasureId::Sword);
  auto& p = show();
  ASSERT_EQ(p.treasureOffers.size(), 2u);
  EXPECT_TRUE(p.confirmButton->activeSelf());
  EXPECT_FALSE(p.selectablePanel[2]->activeSelf());
  p.onClickCardPanel(*p.selectablePanel[1].get());
  const TreasureId offered = p.treasureOffers[1]->id;
  EXPECT_TRUE(offered == TreasureId::PleatedTrousers || offered == TreasureId::PremiumTea);
  p.onClickConfirmButton();
  EXPECT_EQ(run().treasures().back(), offered);
}

TEST_F(ResultPanelTest, TipIsTypedAfterABeatAndTheCountWraps) {
  // From 20 the count goes back to 0. The tip shown is the one the old count selects, kTips[20],
  // in its English text [1]. At 0.9 s the bubble is still transparent and the count unchanged.
  profile().setTipCount(20);
  auto& p = show();
  runSeconds(0.9);
  EXPECT_EQ(p.speechBubbleObject->getBehaviour<engine::ui::Image>()->alpha(), 0);
  EXPECT_EQ(profile().getTipCount(), 20);
  runSeconds(6);
  EXPECT_FLOAT_EQ(p.speechBubbleObject->getBehaviour<engine::ui::Image>()->alpha(), 1);
  EXPECT_EQ(textOf(p.speechBubbleTextObject.get()), ResultPanel::kTips[20][1]);
  EXPECT_EQ(profile().getTipCount(), 0);
}

TEST_F(ResultPanelTest, SuspendToggledTwiceGoesOn) {
  auto& p = show();
  ASSERT_TRUE(p.suspendNote);
  EXPECT_FALSE(p.suspendNote->activeInHierarchy());
  p.onClickSuspendButton();
  // The chosen suspension says what moving on will do, and the button how to take it back.
  EXPECT_EQ(textOf(p.suspendButtonText.get()), "Don't suspend");
  EXPECT_TRUE(p.suspendNote->activeInHierarchy());
  EXPECT_EQ(textOf(p.suspendNote->findChild("Label")),
            "Moving on suspends the run and goes to the title");
  p.onClickSuspendButton();
  EXPECT_EQ(textOf(p.suspendButtonText.get()), "Suspend");
  EXPECT_FALSE(p.suspendNote->activeInHierarchy());
  p.onClickSkipButton();
  runSeconds(1.2);
  EXPECT_EQ(run().stage(), 2);
  EXPECT_FALSE(profile().getSuspensionData().haveSuspension);
}

TEST_F(ResultPanelTest, SuspendAndSkipStoresTheRunWithoutACardAndResumesOnce) {
  atStage(9);
  auto& p = show();
  const auto deck = run().deck();
  // Gold is read after show(), so the stored amount has to include the reward.
  const int gold = run().gold();
  p.onClickSuspendButton();
  p.onClickSkipButton();
  // A second press while the scene change is pending must not advance the run or undo the
  // suspension: stage 9 is still what gets stored.
  p.onClickSkipButton();
  runSeconds(1.2);
  EXPECT_EQ(engine.activeScene(), scene_names::kTitleScene);
  auto stored = profile().getSuspensionData();
  ASSERT_TRUE(stored.haveSuspension);
  EXPECT_EQ(stored.stage, 9);
  EXPECT_EQ(stored.decklist, deck);
  EXPECT_EQ(stored.gold, gold);
  // Resumed from the title: the next stage, a boss, and the stored run is gone.
  game().sceneFlow().resumeSuspendedGame();
  runSeconds(1.2);
  EXPECT_EQ(engine.activeScene(), scene_names::kBattleScene);
  EXPECT_EQ(run().stage(), 10);
  EXPECT_FALSE(profile().getSuspensionData().haveSuspension);
}

}  // namespace
