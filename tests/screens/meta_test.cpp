// Power release, the daily bonus and the title controller: what the profile buys and unlocks.
#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "engine/device.h"
#include "scenes/title_scene.h"
#include "screens/card_detail_panel.h"
#include "screens/ruby_panel.h"
#include "screens/ruby_readout.h"
#include "screens/ruby_screen.h"
#include "screens/title_menu.h"
#include "screens/title_treasure_panel.h"
#include "screens/ui_refs.h"
#include "screens_fixture.h"
#include "services/platform_services.h"
#include "support/fake_services.h"

namespace {

using screens_test::ScreensFixture;

class RubyPanelTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    profile().init();
  }
  /// The power-release screen as the title builds it, opened.
  RubyPanel& open() {
    auto& p = buildRubyPanel(engine, game(), 20);
    p.clickSwitchActivatePanel();
    engine.stepFrames(1);
    return p;
  }
  static std::string label(const engine::ObjectRef& t) {
    return t->getBehaviour<SelectablePanel>()->text();
  }
  void buy(RubyPanel& p, const engine::ObjectRef& t) {
    // A purchase takes two steps: picking the tile sets what the confirm button and buy() act on.
    // A failed ASSERT leaves this helper only, so the purchase is skipped but the calling test
    // carries on.
    p.clickCardPanel(*t.get());
    ASSERT_TRUE(interactable(p.confirmButton.get()));
    p.buy();
  }
  int shownTreasureTiles(const RubyPanel& p) {
    int n = 0;
    for (const auto& t : p.treasurePanels) n += t->activeSelf();
    return n;
  }
  using ScreensFixture::label;
};

TEST_F(RubyPanelTest, NewProfileShowsTierZeroAndBuyingItAllOpensTierOne) {
  // Six items at 30 each cost exactly 180, so the balance ends on 0. Once the sixth is bought the
  // next tier comes up: life at 50 and three more treasures, 3 + 3 = 6 tiles.
  profile().addRuby(180);
  auto& p = open();
  EXPECT_EQ(shownTreasureTiles(p), 3);
  EXPECT_FALSE(p.lifePanel[1]->activeSelf());
  EXPECT_EQ(label(p.lifePanel[0]), "30");
  EXPECT_EQ(label(p.treasurePanels[2]), "30");
  for (auto* t : {&p.lifePanel[0], &p.powerPanel[0], &p.goldPanel[0], &p.treasurePanels[0],
                  &p.treasurePanels[1], &p.treasurePanels[2]})
    buy(p, *t);
  EXPECT_EQ(profile().getRuby(), 0);
  EXPECT_EQ(label(p.goldPanel[0]), "Enable");
  EXPECT_TRUE(p.lifePanel[1]->activeSelf());
  EXPECT_EQ(label(p.lifePanel[1]), "50");
  EXPECT_EQ(shownTreasureTiles(p), 6);
  EXPECT_TRUE(profile().isTreasureReleased(TreasureId::StrawSandals));
  // The ruby readout is checked after one more frame, while the profile and the tiles are checked
  // straight after the purchases.
  engine.stepFrames(1);
  EXPECT_EQ(textOf(p.rubyUI.get()), "0");
  EXPECT_EQ(count("buy"), 6);
}

TEST_F(RubyPanelTest, TheGoldItemCompletesTierZero) {
  // 150 rubies buy five of the six items at 30, with gold left out. The level stays at Level1
  // until gold is bought with the 30 added later, which shows that gold counts towards completing
  // the tier.
  profile().addRuby(150);
  auto& p = open();
  for (auto* t : {&p.lifePanel[0], &p.powerPanel[0], &p.treasurePanels[0], &p.treasurePanels[1],
                  &p.treasurePanels[2]})
    buy(p, *t);
  EXPECT_EQ(profile().getReleasableLevel(), ReleasableLevel::Level1);
  EXPECT_FALSE(p.lifePanel[1]->activeSelf());
  profile().addRuby(30);
  buy(p, p.goldPanel[0]);
  EXPECT_EQ(profile().getReleasableLevel(), ReleasableLevel::Level2);
  EXPECT_TRUE(p.lifePanel[1]->activeSelf());
}

TEST_F(RubyPanelTest, AReleasedItemIsNeverForSale) {
  profile().addRuby(1000000);
  auto& p = open();
  buy(p, p.powerPanel[0]);
  p.clickCardPanel(*p.powerPanel[0].get());
  EXPECT_EQ(p.selectedPrice(), RubyPanel::kReleasedPrice);
  EXPECT_FALSE(interactable(p.confirmButton.get()));
  const int rubies = profile().getRuby();
  // Calls buy() directly, past the disabled button, to show that the purchase itself refuses a
  // released item.
  p.buy();
  EXPECT_EQ(profile().getRuby(), rubies);
  // Leaves 29 rubies whatever the balance was, one short of the life item's 30.
  profile().addRuby(-rubies + 29);
  p.clickCardPanel(*p.lifePanel[0].get());
  EXPECT_FALSE(interactable(p.confirmButton.get()));
}

class DailyBonusTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    auto set = services::PlatformServices::unavailable();
    auto a = std::make_unique<fakes::FakeAds>();
    ads = a.get();
    set->ads = std::move(a);
    services::install(engine, std::move(set));
    profile().init();
    // A date is one whole number, year then month then day, so a later day is a larger number and
    // two dates can be compared directly.
    engine.device().setDateOverride(20261223);
  }
  void TearDown() override { ScreensFixture::TearDown(); }
  /// The daily bonus of a title screen as the scene builds it.
  TitleTreasurePanel& open() {
    clearScreens();
    auto& p = scenes::buildTitleScreen(engine, game()).dailyBonus;
    engine.stepFrames(1);
    return p;
  }
  std::string boxPicture(const TitleTreasurePanel& p) {
    return p.boxImageObj->getBehaviour<engine::ui::Image>()->getPicture();
  }
  fakes::FakeAds* ads = nullptr;
};

TEST_F(DailyBonusTest, OncePerDayWithTheAdvertDoubling) {
  auto& p = open();
  EXPECT_EQ(boxPicture(p), p.closeBoxImage);
  p.activatePanel();
  EXPECT_EQ(textOf(p.panelText.get()), "15 Ruby Get!");
  EXPECT_EQ(profile().getRuby(), 15);
  EXPECT_EQ(profile().getLastOpenDate(), 20261223);
  EXPECT_EQ(boxPicture(p), p.openBoxImage);
  // The advert pays the day's 15 once more, so the text and the balance both read 30 and the
  // button goes away.
  p.clickRubyBonusButton();
  engine.stepFrames(1);
  ads->finish(0, services::ShowResult::Finished);
  EXPECT_EQ(textOf(p.panelText.get()), "30 Ruby Get!");
  EXPECT_EQ(p.panelText->getBehaviour<engine::ui::Text>()->color(), ui_refs::kRed);
  EXPECT_EQ(profile().getRuby(), 30);
  EXPECT_FALSE(p.rubyBonusButton->activeSelf());

  // Reopened on the same day, the box pays nothing and offers no advert, so the doubling can't be
  // had a second time.
  p.disablePanel();
  p.activatePanel();
  EXPECT_EQ(textOf(p.panelText.get()), "Please wait till tomorrow.");
  EXPECT_FALSE(p.rubyBonusButton->activeSelf());
  EXPECT_FALSE(p.rubyImageObj->activeSelf());
  EXPECT_EQ(profile().getRuby(), 30);
}

TEST_F(DailyBonusTest, AClockSetBackPaysNoDayTwice) {
  // Title visits on these dates, the box opened each time: only the 24th and the 25th pay.
  int granted = 0;
  // The stored date moves only forward: 24 pays, 24 again does not, 25 pays, and the last three
  // are no later than 25. Paying on any date that merely differs from the stored one would give
  // five grants in place of two.
  for (int date : {20261224, 20261224, 20261225, 20261224, 20261225, 20261224}) {
    engine.device().setDateOverride(date);
    const int before = profile().getRuby();
    auto& p = open();
    p.activatePanel();
    if (profile().getRuby() > before) ++granted;
  }
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(profile().getLastOpenDate(), 20261225);
}

class TitleTest : public ScreensFixture {
 protected:
  /// The title screen's controller as the scene builds it, started.
  TitleMenu& open() {
    clearScreens();
    auto& menu = scenes::buildTitleScreen(engine, game()).menu;
    engine.stepFrames(1);
    return menu;
  }
};

TEST_F(TitleTest, FirstStartCreatesTheProfileAndOffersOnlyNormal) {
  speak(Language::Japanese);
  // Unlike the two fixtures above, this one does not call init() itself; opening the title is what
  // has to create the profile.
  auto& g = open();
  EXPECT_TRUE(store_.hasString(SaveData::kKeySaveData));
  EXPECT_EQ(textOf(g.hardNoPowerText.get()), "到達ステージ:0\nスコア:0");
  EXPECT_FALSE(g.hardPanel->activeSelf());
  EXPECT_FALSE(g.normalNoPowerPanel->activeSelf());
  EXPECT_FALSE(g.suspendButtonObj->activeSelf());
}

TEST_F(TitleTest, UnlocksFollowTheBestStages) {
  struct Case {
    int normal, normalNoPower;
    bool hard, hardNoPower;
  };
  // Stage 33 is the threshold and 32 falls just short. The best Normal stage opens both the hard
  // and the normalNoPower panels, the best NormalNoPower stage the hardNoPower one. The cases
  // share one profile, so each writes over both stages of the one before.
  for (const Case c : {Case{33, 0, true, false}, Case{32, 0, false, false},
                       Case{0, 33, false, true}, Case{33, 33, true, true}}) {
    SaveData save = profile();
    save.setResult(Mode::Normal, c.normal, 100);
    save.setResult(Mode::NormalNoPower, c.normalNoPower, 100);
    auto& g = open();
    EXPECT_EQ(g.hardPanel->activeSelf(), c.hard) << c.normal;
    EXPECT_EQ(g.normalNoPowerPanel->activeSelf(), c.hard) << c.normal;
    EXPECT_EQ(g.hardNoPowerPanel->activeSelf(), c.hardNoPower) << c.normalNoPower;
  }
}

TEST_F(TitleTest, ResultTextsResumeAndPanelSwitch) {
  SaveData save = profile();
  save.setResult(Mode::Hard, 21, 5400);
  save.setSuspendData(run().suspension());
  auto& g = open();
  EXPECT_EQ(textOf(g.hardText.get()), "Stage:21\nScore:5400");
  EXPECT_TRUE(g.suspendButtonObj->activeSelf());
  g.switchActivePanel();
  EXPECT_FALSE(g.mainPanel->activeSelf());
  EXPECT_FALSE(g.illustration->activeSelf());
  EXPECT_TRUE(g.modeSelectPanel->activeSelf());
  g.switchActivePanel();
  EXPECT_TRUE(g.mainPanel->activeSelf());
  EXPECT_TRUE(g.illustration->activeSelf());
  EXPECT_FALSE(g.modeSelectPanel->activeSelf());

  // Resume once: a second tap finds nothing to resume.
  g.clickSuspendButton();
  g.clickSuspendButton();
  // The suspension is already used up by the clicks, before time is run for the scene change.
  EXPECT_FALSE(profile().getSuspensionData().haveSuspension);
  runSeconds(1.2);
  EXPECT_EQ(run().stage(), 2);
}

TEST_F(TitleTest, StartButtonCountsOneRun) {
  auto& g = open();
  g.clickNormalNoPowerStartButton();
  // The second click comes before the scene has changed and must not count a second run. A
  // NormalNoPower run begins in the shop at stage 0, ahead of any battle.
  g.clickNormalNoPowerStartButton();
  runSeconds(1.2);
  EXPECT_EQ(profile().getPlayCount(), 1);
  EXPECT_EQ(engine.activeScene(), scene_names::kShopScene);
  EXPECT_EQ(run().stage(), 0);
  EXPECT_EQ(run().mode(), Mode::NormalNoPower);
}

TEST(TitleMenuTextTest, BestResultTextInBothLanguages) {
  // Needs no engine or screen, since resultText works from the profile and language it is given.
  // The store is declared first so that it outlives the profile built on it. A mode without a
  // result reads as stage 0 and score 0.
  engine::MemoryStore store;
  SaveData profile(store);
  profile.init();
  profile.setResult(Mode::Hard, 21, 5400);
  EXPECT_EQ(TitleMenu::resultText(Mode::Hard, profile, Language::English), "Stage:21\nScore:5400");
  EXPECT_EQ(TitleMenu::resultText(Mode::Normal, profile, Language::Japanese),
            "到達ステージ:0\nスコア:0");
}

}  // namespace
