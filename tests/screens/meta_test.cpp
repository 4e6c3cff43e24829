// Power release, the daily bonus and the title controller: what the profile buys and unlocks.
#include <gtest/gtest.h>

#include "../services/fake_services.h"
#include "core/game_manager.h"
#include "engine/device.h"
#include "screens/card_detail_panel.h"
#include "screens/ruby_disp_ui.h"
#include "screens/ruby_panel.h"
#include "screens/title_treasure_panel.h"
#include "screens/ui_refs.h"
#include "screens_fixture.h"
#include "services/platform_services.h"

namespace {

using screens_test::ScreensFixture;

class RubyPanelTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    SaveData().init();
  }
  RubyPanel& open() {
    auto& o = engine.createObject("RubyPanel", canvas);
    auto& p = o.addBehaviour<RubyPanel>();
    p.treasure = &treasures;
    for (int t = 0; t < RubyPanel::kTiers; ++t) {
      for (auto* arr : {&p.lifePanel, &p.powerPanel, &p.goldPanel}) {
        (*arr)[static_cast<size_t>(t)] = tile();
        (*arr)[static_cast<size_t>(t)]->setActive(false);
      }
    }
    for (auto& ref : p.treasurePanels) {
      ref = tile();
      ref->setActive(false);
    }
    p.confirmButton = button("Confirm");
    auto& counter = label("Counter");
    counter.addBehaviour<RubyDispUI>();
    p.rubyUI = counter;
    auto& d = engine.createObject("Detail", canvas);
    d.addBehaviour<CardDetailPanel>().treasure = &treasures;
    p.cardDetailPanelObj = d;
    engine.stepFrames(1);
    return p;
  }
  static std::string label(const engine::ObjectRef& t) {
    return t->getBehaviour<SelectablePanel>()->text();
  }
  void buy(RubyPanel& p, const engine::ObjectRef& t) {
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
  SaveData().addRuby(180);
  auto& p = open();
  EXPECT_EQ(shownTreasureTiles(p), 3);
  EXPECT_FALSE(p.lifePanel[1]->activeSelf());
  EXPECT_EQ(label(p.lifePanel[0]), "30");
  EXPECT_EQ(label(p.treasurePanels[2]), "30");
  for (auto* t : {&p.lifePanel[0], &p.powerPanel[0], &p.goldPanel[0], &p.treasurePanels[0],
                  &p.treasurePanels[1], &p.treasurePanels[2]})
    buy(p, *t);
  EXPECT_EQ(SaveData().getRuby(), 0);
  EXPECT_EQ(label(p.goldPanel[0]), "Enable");
  EXPECT_TRUE(p.lifePanel[1]->activeSelf());
  EXPECT_EQ(label(p.lifePanel[1]), "50");
  EXPECT_EQ(shownTreasureTiles(p), 6);
  EXPECT_TRUE(SaveData().isReleasesdTreasureId(TreasureId::Waraji));
  engine.stepFrames(1);
  EXPECT_EQ(textOf(p.rubyUI.get()), "0");
  EXPECT_EQ(count("buy"), 6);
}

TEST_F(RubyPanelTest, TheGoldItemCompletesTierZero) {
  SaveData().addRuby(150);
  auto& p = open();
  for (auto* t : {&p.lifePanel[0], &p.powerPanel[0], &p.treasurePanels[0], &p.treasurePanels[1],
                  &p.treasurePanels[2]})
    buy(p, *t);
  EXPECT_EQ(SaveData().getRereasableLevel(), RereasableLevel::Level1);
  EXPECT_FALSE(p.lifePanel[1]->activeSelf());
  SaveData().addRuby(30);
  buy(p, p.goldPanel[0]);
  EXPECT_EQ(SaveData().getRereasableLevel(), RereasableLevel::Level2);
  EXPECT_TRUE(p.lifePanel[1]->activeSelf());
}

TEST_F(RubyPanelTest, AReleasedItemIsNeverForSale) {
  SaveData().addRuby(1000000);
  auto& p = open();
  buy(p, p.powerPanel[0]);
  p.clickCardPanel(*p.powerPanel[0].get());
  EXPECT_EQ(p.selectedPrice(), RubyPanel::kReleasedPrice);
  EXPECT_FALSE(interactable(p.confirmButton.get()));
  const int rubies = SaveData().getRuby();
  p.buy();
  EXPECT_EQ(SaveData().getRuby(), rubies);
  SaveData().addRuby(-rubies + 29);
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
    SaveData().init();
    engine::device::setDateOverride(20261223);
  }
  void TearDown() override {
    engine::device::setDateOverride(0);
    ScreensFixture::TearDown();
  }
  TitleTreasurePanel& open() {
    auto& o = engine.createObject("Box", canvas);
    auto& p = o.addBehaviour<TitleTreasurePanel>();
    auto& box = engine.createObject("BoxImage", canvas);
    box.addBehaviour<engine::ui::Image>();
    p.BoxImageObj = box;
    p.rubyGetPanelObj = label("PopUp");
    p.rubyGetPanelObj->setActive(false);
    p.panelText = label("Message");
    p.rubyBonusButton = button("Advert");
    p.rubyImageObj = label("Ruby");
    engine.stepFrames(1);
    return p;
  }
  std::string boxPicture(const TitleTreasurePanel& p) {
    return p.BoxImageObj->getBehaviour<engine::ui::Image>()->getPicture();
  }
  fakes::FakeAds* ads = nullptr;
};

TEST_F(DailyBonusTest, OncePerDayWithTheAdvertDoubling) {
  auto& p = open();
  EXPECT_EQ(boxPicture(p), p.closeBoxImage);
  p.activatePanel();
  EXPECT_EQ(textOf(p.panelText.get()), "15Ruby Get!");
  EXPECT_EQ(SaveData().getRuby(), 15);
  EXPECT_EQ(SaveData().getBeforeOpenData(), 20261223);
  EXPECT_EQ(boxPicture(p), p.openBoxImage);
  p.clickRubyBonusButton();
  engine.stepFrames(1);
  ads->finish(0, services::ShowResult::Finished);
  EXPECT_EQ(textOf(p.panelText.get()), "30Ruby Get!");
  EXPECT_EQ(p.panelText->getBehaviour<engine::ui::Text>()->color(), ui_refs::kRed);
  EXPECT_EQ(SaveData().getRuby(), 30);
  EXPECT_FALSE(p.rubyBonusButton->activeSelf());

  p.disablePanel();
  p.activatePanel();
  EXPECT_EQ(textOf(p.panelText.get()), "Please wait till tomorrow.");
  EXPECT_FALSE(p.rubyBonusButton->activeSelf());
  EXPECT_FALSE(p.rubyImageObj->activeSelf());
  EXPECT_EQ(SaveData().getRuby(), 30);

  // The next title visit a day earlier: only equality blocks the bonus.
  engine::device::setDateOverride(20261222);
  auto& again = open();
  EXPECT_TRUE(again.canGetRuby);
}

TEST_F(DailyBonusTest, AmountByReleaseLevel) {
  const int expected[] = {15, 25, 50, 100, 150, 250, 500, 500, 500, 500};
  for (int level = 0; level < 10; ++level)
    EXPECT_EQ(TitleTreasurePanel::bonusFor(level), expected[level]) << level;
}

class TitleTest : public ScreensFixture {
 protected:
  GameManager& open() {
    auto& o = engine.createObject("GameManager", canvas);
    auto& g = o.addBehaviour<GameManager>();
    g.mainPanel = label("Main");
    g.ilust = label("Ilust");
    g.suspendButtonObj = button("Resume");
    g.modeSelectPanel = label("Modes");
    g.hardPanel = label("Hard");
    g.normalNoPowerPanel = label("NormalNoPower");
    g.hardNoPowerPanel = label("HardNoPower");
    for (auto* r : {&g.suspendButtonObj, &g.modeSelectPanel, &g.hardPanel, &g.normalNoPowerPanel,
                    &g.hardNoPowerPanel})
      (*r)->setActive(false);
    g.normalText = label();
    g.hardText = label();
    g.normalNoPowerText = label();
    g.hardNoPowerText = label();
    engine.stepFrames(1);
    return g;
  }
};

TEST_F(TitleTest, FirstStartCreatesTheProfileAndOffersOnlyNormal) {
  engine::device::setLanguageOverride("ja");
  auto& g = open();
  EXPECT_TRUE(store_.hasString(SaveData::KEY_SAVE_DATA));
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
  for (const Case c : {Case{33, 0, true, false}, Case{32, 0, false, false},
                       Case{0, 33, false, true}, Case{33, 33, true, true}}) {
    SaveData save;
    save.setResult(Mode::Normal, c.normal, 100);
    save.setResult(Mode::NormalNoPower, c.normalNoPower, 100);
    auto& g = open();
    EXPECT_EQ(g.hardPanel->activeSelf(), c.hard) << c.normal;
    EXPECT_EQ(g.normalNoPowerPanel->activeSelf(), c.hard) << c.normal;
    EXPECT_EQ(g.hardNoPowerPanel->activeSelf(), c.hardNoPower) << c.normalNoPower;
  }
}

TEST_F(TitleTest, ResultTextsResumeAndPanelSwitch) {
  SaveData save;
  save.setResult(Mode::Hard, 21, 5400);
  save.setSuspendData(GlobalParameter::convertSuspendData());
  auto& g = open();
  EXPECT_EQ(textOf(g.hardText.get()), "Stage:21\nScore:5400");
  EXPECT_TRUE(g.suspendButtonObj->activeSelf());
  g.switchActivePanel();
  EXPECT_FALSE(g.mainPanel->activeSelf());
  EXPECT_FALSE(g.ilust->activeSelf());
  EXPECT_TRUE(g.modeSelectPanel->activeSelf());
  g.switchActivePanel();
  EXPECT_TRUE(g.mainPanel->activeSelf());
  EXPECT_TRUE(g.ilust->activeSelf());
  EXPECT_FALSE(g.modeSelectPanel->activeSelf());

  // Resume once: a second tap finds nothing to resume.
  g.clickSuspendButton();
  g.clickSuspendButton();
  EXPECT_FALSE(SaveData().getSuspensionData().haveSuspension);
  runSeconds(1.2);
  EXPECT_EQ(GlobalParameter::getStageNum(), 2);
}

TEST_F(TitleTest, StartButtonCountsOneRun) {
  auto& g = open();
  g.clickNormalNorubyStartButton();
  g.clickNormalNorubyStartButton();
  runSeconds(1.2);
  EXPECT_EQ(SaveData().getPlayCount(), 1);
  EXPECT_EQ(engine.activeScene(), TagManager::SHOP_SCENE);
  EXPECT_EQ(GlobalParameter::getStageNum(), 0);
  EXPECT_EQ(GlobalParameter::playMode, Mode::NormalNoPower);
}

}  // namespace
