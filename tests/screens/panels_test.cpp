// The shared display pieces: tiles, the detail panel, the owned-treasure strip, the deck list.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "screens/card_detail_panel.h"
#include "screens/deck_panel.h"
#include "screens/screen_widgets.h"
#include "screens/treasure_panel.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreensFixture;

// The pieces stand directly on the fixture's canvas, without the screen that would host them; the
// tests call their methods and read back what they show.
class PanelsTest : public ScreensFixture {
 protected:
  /// A detail box as the screens build it.
  CardDetailPanel& detail() {
    return screen_widgets::detailPanel(game(), *canvas, "Detail", engine::ui::anchor::kBottom,
                                       {0, 0}, {1200, 400});
  }
};

// One panel is reused throughout, so a text left over from the previous card or treasure would
// fail the next check. HP 30, power 5 and cost 2 come from the fixture's card builder. The type
// decides the rest: the Shooter shows reach 2.5 where the Fighter shows 1, and Shooter and Flying
// hit flyers while the Fighter cannot. A Tool such as Box has neither a type line nor stats, yet
// still shows its cost and picture.
TEST_F(PanelsTest, DetailLinesByCardType) {
  auto& d = detail();
  struct Case {
    CardId id;
    Language language;
    const char* type;
    const char* stats;
  };
  // Every number a player compares cards by: HP, attack and its interval, reach, walk, units,
  // and whether it reaches flyers.
  const Case cases[] = {
      {CardId::Dog2, Language::English, "Fighting type",
       "HP 30 · Attack 5 every 1 s\nReach 1 · Walk 1 · 1 unit · cannot hit flyers"},
      {CardId::Dog2, Language::Japanese, "格闘タイプ",
       "HP 30・攻撃5（1秒ごと）\n射程1・移動1・1体・空の敵に届かない"},
      {CardId::Mushroom1, Language::English, "Shooting type",
       "HP 30 · Attack 5 every 1 s\nReach 2.5 · Walk 1 · 1 unit · hits flyers"},
      {CardId::Pheasant2, Language::English, "Flight type",
       "HP 30 · Attack 5 every 1 s\nReach 1 · Walk 1 · 1 unit · hits flyers"},
      {CardId::Hammer1, Language::Japanese, "魔法", "威力5\n範囲 半径3"},
      {CardId::Box, Language::English, "", ""},
  };
  for (const auto& c : cases) {
    // The language is set before the card, because the texts checked below are those that
    // setCardId leaves behind.
    speak(c.language);
    d.setCardId(c.id);
    EXPECT_TRUE(d.gameObject().activeSelf());
    EXPECT_EQ(d.typeText(), c.type) << cardIdName(c.id);
    EXPECT_EQ(d.statsText(), c.stats) << cardIdName(c.id);
    EXPECT_EQ(d.costText(), "2");
    EXPECT_EQ(d.picture(), "card." + std::string(cardIdName(c.id)));
  }
  // This card is in no catalog and goes straight to statLines. It covers the number format: 1.25 s
  // is shown as 1.3, 0.8 keeps its decimal, and three units take the English plural.
  CardData trio;
  trio.cardType = CardData::CardType::Shooter;
  trio.hpMax = 12;
  trio.power = 3;
  trio.attackSpeed = 1.25f;
  trio.speed = 0.8f;
  trio.unitNum = 3;
  trio.shotRange = 2.5f;
  EXPECT_EQ(CardDetailPanel::statLines(trio, Language::English),
            (std::array<std::string, 2>{"HP 12 · Attack 3 every 1.3 s",
                                        "Reach 2.5 · Walk 0.8 · 3 units · hits flyers"}));
  EXPECT_EQ(CardDetailPanel::statLines(trio, Language::Japanese)[1],
            "射程2.5・移動0.8・3体・空の敵にも当たる");
  speak(Language::English);
  // The panel last showed a card that cost 2, so the treasure has to blank the cost; the deletion
  // notice after it has to blank the type in turn.
  d.setTreasureId(TreasureId::HotPot);
  EXPECT_EQ(d.typeText(), "Treasure") << "a heading, with nothing after it to introduce";
  EXPECT_EQ(d.nameText(), "HotPot treasure");
  EXPECT_EQ(d.costText(), "");
  d.setDeleteDetail();
  EXPECT_EQ(d.nameText(), "Card deletion");
  EXPECT_EQ(d.typeText(), "");
  d.setPowerDetailRuby();
  EXPECT_EQ(d.descriptionText(), "The power of the hero +1.");
}

TEST_F(PanelsTest, TappingATileTwiceKeepsItEmphasizedAndSoundsTwice) {
  auto& a = tile("A");
  auto& b = tile("B");
  SelectablePanel::emphasizeCard(a, nullptr);
  // The second argument is the tile emphasized before, which goes back to scale 1.
  SelectablePanel::emphasizeCard(b, &a);
  EXPECT_EQ(a.localScale().x, 1);
  // Here the previous tile is also the new one. Shrinking the previous tile after enlarging the
  // new one would leave B at scale 1. The sound count is 3, one for each call, the repeated one
  // included.
  SelectablePanel::emphasizeCard(b, &b);
  EXPECT_EQ(b.localScale().x, SelectablePanel::kEmphasisScale);
  EXPECT_EQ(count("selectablePanel"), 3);
}

TEST_F(PanelsTest, TreasureStripFollowsTheOwnedListAndItsPopUpClosesOnTheNextPress) {
  // The pop-up closes on a press, so this test needs the input system that the press below goes
  // through.
  auto& input = engine.addSystem(std::make_unique<engine::Input>());
  auto& strip = engine.createObject("Strip", canvas);
  auto& panel = strip.addBehaviour<TreasurePanel>(game());
  // The icons start hidden, as slots for the strip to fill: slot 0 shows the first treasure
  // gained, slot 1 the second, and the slots beyond the owned count stay off.
  for (int i = 0; i < 30; ++i) {
    auto& icon = engine.createObject("Icon", &strip);
    icon.addBehaviour<engine::ui::Image>();
    icon.setActive(false);
    panel.treasureIcons.emplace_back(icon);
  }
  auto& pop = detail();
  pop.isTreasurePanelDetail = true;
  panel.treasureDetailPanel = pop.gameObject();
  engine.stepFrames(1);
  // Nothing owned: the list says so instead of standing blank.
  ASSERT_TRUE(panel.emptyNotice && panel.emptyNotice->activeSelf());
  EXPECT_EQ(panel.emptyNotice->getBehaviour<engine::ui::Text>()->getText(), "No treasures yet");
  run().addTreasure(TreasureId::Cap);
  engine.stepFrames(1);
  EXPECT_FALSE(panel.emptyNotice->activeSelf());
  EXPECT_TRUE(panel.treasureIcons[0]->activeSelf());
  EXPECT_FALSE(panel.treasureIcons[1]->activeSelf());

  // Gained mid-battle: shown at the next frame.
  run().addTreasure(TreasureId::Key);
  engine.stepFrames(1);
  ASSERT_TRUE(panel.treasureIcons[1]->activeSelf());
  EXPECT_EQ(panel.treasureIcons[1]->getBehaviour<engine::ui::Image>()->getPicture(),
            "treasure.Key");

  panel.clickTreasurePanelChild(*panel.treasureIcons[1].get());
  EXPECT_EQ(pop.nameText(), "Key treasure");
  // The icon was opened by a direct call, with no press in the input system, so this frame shows
  // that the pop-up stays open until one comes.
  engine.stepFrames(1);
  EXPECT_TRUE(pop.gameObject().activeSelf());
  input.press({10, 10});
  engine.stepFrames(1);
  EXPECT_FALSE(pop.gameObject().activeSelf());
}

class DeckPanelTest : public ScreensFixture {
 protected:
  /// The shop's deck list as the screens build it (hidden).
  DeckPanel& makeDeckPanel() { return screen_widgets::deckPanel(engine, game(), 40, {true}); }
  // Panels without a card stay in the list but are inactive, so the active ones are counted rather
  // than the size of the list.
  int shownPanels(const DeckPanel& l) {
    int n = 0;
    for (const auto& p : l.selectablePanels) n += p->activeSelf();
    return n;
  }
};

TEST_F(DeckPanelTest, ViewerStopsGameTimeAndClosingRestartsIt) {
  auto& l = makeDeckPanel();
  bool fired = false;
  // A half-second tween serves as the clock: fired turns true once the value reaches 1. Two
  // seconds with the viewer open must not finish it, and one second after closing must.
  engine::doFloat(
      *canvas, [] { return 0.f; }, [&](float v) { fired = v >= 1; }, 1, 0.5f);
  l.clickDeckUi();
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_EQ(shownPanels(l), 7);
  runSeconds(2);
  EXPECT_FALSE(fired);
  // A card is left selected on purpose, so that closing has to hide its detail and return its tile
  // to scale 1.
  l.onClickCardPanel(*l.selectablePanels[4].get());
  EXPECT_TRUE(l.cardDetailRoot->activeSelf());
  l.clickDeckUi();
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(l.cardDetailRoot->activeSelf());
  EXPECT_EQ(l.selectablePanels[4]->localScale().x, 1);
  runSeconds(1);
  EXPECT_TRUE(fired);
}

// Opened for an upgrade, the list leaves game time running, unlike the viewer. The close button
// works in two steps: from the comparison it returns to the list and drops the choice, and from
// the list it closes the panel and leaves upgrade mode. The deck stays as it was because the
// upgrade button is never pressed.
TEST_F(DeckPanelTest, UpgradeComparisonStepsBackBeforeClosing) {
  auto& l = makeDeckPanel();
  l.clickBuyButtonUpgrade();
  EXPECT_EQ(engine.time().timeScale, 1);
  l.onClickCardPanel(*l.selectablePanels[2].get());  // Monkey1 -> Monkey2
  EXPECT_TRUE(interactable(l.upgradeButtonObject.get()));
  EXPECT_FALSE(l.scrollView->activeSelf());
  EXPECT_TRUE(l.upgradeArrow->activeSelf());
  EXPECT_TRUE(l.upgradeCardDetailRoot->activeSelf());
  l.clickCloseButton();
  EXPECT_TRUE(l.isOpen());
  EXPECT_FALSE(interactable(l.upgradeButtonObject.get()));
  EXPECT_TRUE(l.scrollView->activeSelf());
  EXPECT_FALSE(l.upgradeArrow->activeSelf());
  l.clickCloseButton();
  EXPECT_FALSE(l.isOpen());
  EXPECT_FALSE(l.isUpgradeMode);
  EXPECT_EQ(run().deck(), RunState::startingDeck());
}

// The starting deck has seven cards; with one removed before opening, the seventh panel must not
// show.
TEST_F(DeckPanelTest, AShorterDeckShowsFewerPanels) {
  auto& l = makeDeckPanel();
  std::vector<CardId> deck = run().deck();
  deck.pop_back();
  run().setDeck(deck);
  l.clickDeckUi();
  EXPECT_EQ(shownPanels(l), 6);
}

}  // namespace
