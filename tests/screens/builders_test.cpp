// The screen builders: each sets every reference its screen needs, and a screen wired by hand
// without them names each missing one once.
#include <gtest/gtest.h>

#include "battle/unit.h"
#include "core/scene_names.h"
#include "engine/log.h"
#include "scenes/title_scene.h"
#include "screens/battle_panels.h"
#include "screens/deck_panel.h"
#include "screens/ruby_panel.h"
#include "screens/shop_panel_manager.h"
#include "screens/shop_screen.h"
#include "screens/title_treasure_panel.h"
#include "screens_fixture.h"
#include "services/platform_services.h"

namespace {

using screens_test::ScreensFixture;

class BuildersTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // Installs the unavailable set of platform services and initialises the profile before a
    // screen is built, so the builders run here without working ads or a games client.
    services::install(engine, services::PlatformServices::unavailable());
    profile().init();
  }
  /// The log lines about unset required references.
  static std::vector<std::string> missing() {
    // Matching on the message text collects the reports of all panels at once. The builder tests
    // compare the whole list with an empty one, so a failure prints the names of the unset
    // references.
    std::vector<std::string> out;
    for (const auto& line : engine::logLines())
      if (line.text.find("required reference") != std::string::npos) out.push_back(line.text);
    return out;
  }
};

TEST_F(BuildersTest, ShopScreensSetEveryRequiredReference) {
  // Both kinds of shop are built, since Normal opens the gold shop and NormalNoPower the ruby one.
  // The log is read once after the loop and so covers both.
  for (Mode mode : {Mode::Normal, Mode::NormalNoPower}) {
    run().startNew(mode, profile());
    engine.loadSceneNow(scene_names::kShopScene);
    ShopView view = buildShopScreen(engine, game(), nullptr);
    // The deck panel is opened before the frame runs, so what it logs while active is in the list
    // too.
    view.deckPanel.clickDeckUi();
    engine.stepFrames(1);
    EXPECT_EQ(view.shop.isRubyShop(), mode == Mode::NormalNoPower);
  }
  EXPECT_EQ(missing(), std::vector<std::string>{});
}

TEST_F(BuildersTest, TitleScreenSetsEveryRequiredReference) {
  engine.loadSceneNow(scene_names::kTitleScene);
  scenes::TitleView view = scenes::buildTitleScreen(engine, game());
  view.powerRelease.clickSwitchActivatePanel();
  engine.stepFrames(1);
  EXPECT_TRUE(view.powerRelease.gameObject().activeSelf());
  EXPECT_EQ(missing(), std::vector<std::string>{});
}

TEST_F(BuildersTest, BattlePanelsSetEveryRequiredReference) {
  run().startNew(Mode::Normal, profile());
  engine.loadSceneNow(scene_names::kBattleScene);
  BattlePanels panels = buildBattlePanels(engine, game(), [](int) {});
  panels.resultPanel->setActive(true);
  panels.gameoverPanel->setActive(true);
  engine.stepFrames(1);
  EXPECT_EQ(missing(), std::vector<std::string>{});
}

// A stage clear's heal (here a hot pot's, half the deck) reaches the hero through the hook.
TEST_F(BuildersTest, TheClearHealReachesTheHeroThroughTheHook) {
  run().startNew(Mode::Normal, profile());
  run().addTreasure(TreasureId::HotPot);
  engine.loadSceneNow(scene_names::kBattleScene);
  int healed = 0;
  BattlePanels panels =
      buildBattlePanels(engine, game(), [&healed](int amount) { healed += amount; });
  panels.resultPanel->setActive(true);
  engine.stepFrames(1);
  // The hook adds up its calls, so one heal of 3 passes while the same heal sent twice would give
  // 6. The division rounds down: 3 means a deck of six or seven cards.
  EXPECT_EQ(healed, static_cast<int>(run().deck().size()) / 2);
  EXPECT_EQ(healed, 3);
}

TEST_F(BuildersTest, AnUnwiredShopNamesEachMissingReferenceOnceAndSellsNothing) {
  run().startNew(Mode::Normal, profile());
  auto& o = engine.createObject("Shop", canvas);
  auto& shop = o.addBehaviour<ShopPanelManager>(game());
  shop.cardDetailRoot = label("Detail");
  // Three frames go by so that a reference reported once a frame would show up as extra lines; 13
  // missing references must still give 13 lines.
  engine.stepFrames(3);
  const auto lines = missing();
  EXPECT_EQ(lines.size(), 13u);
  EXPECT_TRUE(engine::logContains("ShopPanelManager: required reference deckPanel is not set"));
  EXPECT_FALSE(
      engine::logContains("ShopPanelManager: required reference cardDetailRoot is not set"));
  EXPECT_TRUE(shop.cardOffers.empty());
}

}  // namespace
