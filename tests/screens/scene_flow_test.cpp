// Whole runs through the real scenes, tapped as a player would: the title, a battle's result
// and game-over panels, the shop, the power release, the daily bonus and the ending.
#include <gtest/gtest.h>

#include "battle/battle_game_manager.h"
#include "core/ladder_progress.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "core/stage_table.h"
#include "core/treasure.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/scenes.h"
#include "screens/card_detail_panel.h"
#include "screens/deck_list_panel.h"
#include "screens/game_over_panel.h"
#include "screens/result_panel.h"
#include "screens/ruby_panel.h"
#include "screens/selectable_panel.h"
#include "screens/shop_panel_manager.h"
#include "screens/title_menu.h"
#include "screens/title_treasure_panel.h"
#include "services/platform_services.h"
#include "support/fake_services.h"
#include "support/game_fixture.h"
#include "support/scene_fixture.h"

namespace {

class SceneFlowTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    setUpScenes({.startedProfile = false, .portraitScreen = false});
    auto set = services::PlatformServices::unavailable();
    // The raw pointer is kept before ownership moves into the service set, which install then
    // hands to the engine; the tests use it to finish adverts.
    auto a = std::make_unique<fakes::FakeAds>();
    ads = a.get();
    set->ads = std::move(a);
    services::install(engine, std::move(set));
    // A fixed day keeps the daily box from depending on when the tests run.
    engine.device().setDateOverride(20261223);
    scenes::registerAll(engine, context());
  }
  void TearDown() override { GameFixture::TearDown(); }

  /// Loads `scene` and waits until its fade has uncovered it.
  void open(const std::string& scene) { load(scene, 132); }
  /// Waits out a scene change started by a tap.
  void arrive(const std::string& scene) {
    // The scene must have changed after 1.3 s; the further 2.2 s let the fade clear, so that the
    // next tap reaches the new scene. A failed ASSERT leaves only this helper, not the test that
    // called it.
    seconds(1.3);
    ASSERT_EQ(engine.activeScene(), scene);
    seconds(2.2);
  }
  /// Taps through the shop keeper's greeting, as a player does before shopping.
  void listenToTheKeeper() {
    auto* panel = engine.find("TalkTouchPanel");
    // At most 40 taps, half a second apart, so a greeting that does not end fails the assertion
    // below instead of looping forever. A missing panel counts as already dismissed.
    for (int i = 0; i < 40 && panel && panel->activeInHierarchy(); ++i) {
      input->tap({640, 960});
      seconds(0.5);
    }
    ASSERT_FALSE(panel && panel->activeInHierarchy());
  }
  engine::GameObject* child(const std::string& parent, const std::string& name) {
    auto* p = engine.find(parent);
    return p ? p->findChild(name) : nullptr;
  }
  template <class T>
  T& the() {
    // Takes the first live match. Objects waiting to be destroyed are skipped, so a component of
    // the scene being left is not returned in place of the new one.
    T* t = nullptr;
    for (auto* o : engine.objects()) {
      if (!t && !o->destroyPending()) t = o->getBehaviour<T>();
    }
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_NE(t, nullptr);
    return *t;
  }
  // An empty reference or an object without a Button counts as not interactable.
  static bool interactable(const engine::ObjectRef& ref) {
    auto* b = ref ? ref->getBehaviour<engine::ui::Button>() : nullptr;
    return b && b->interactable;
  }

  fakes::FakeAds* ads = nullptr;
};

TEST_F(SceneFlowTest, NormalRunFromTheTitleThroughAWonStage) {
  open(scene_names::kTitleScene);
  tap(child("MainPanel", "Start"));
  auto& gm = the<TitleMenu>();
  ASSERT_TRUE(gm.modeSelectPanel->activeSelf());
  // The profile is a fresh one, without a Normal clear, so Hard is not offered.
  EXPECT_FALSE(gm.hardPanel->activeSelf());
  tap(child("ModeNormal", "Start"));
  arrive(scene_names::kBattleScene);
  EXPECT_EQ(context().profile().getPlayCount(), 1);
  EXPECT_EQ(context().run.stage(), 1);

  // The win is triggered directly instead of fought out. Two frames later the result panel is up
  // and has already paid its 30 G, so the gold is read first.
  const int gold = context().run.gold();
  the<BattleGameManager>().stageClear();
  engine.stepFrames(2);
  auto& result = the<ResultPanel>();
  EXPECT_EQ(context().run.gold(), gold + 30);
  tap(result.selectablePanel[1]);
  ASSERT_TRUE(interactable(result.confirmButton));
  // Copied before the confirming tap, because the panel and its offers go away with the scene.
  const CardId taken = result.cardOffers[1]->cardId;
  tap(result.confirmButton);
  EXPECT_EQ(context().run.deck().back(), taken);
  arrive(scene_names::kBattleScene);
  EXPECT_EQ(context().run.stage(), 2);
}

TEST_F(SceneFlowTest, ShopRuleLeadsToAShopWhereToolsAreBoughtAndGetDearer) {
  // Two steps bring the run to stage 3, so the next one is stage 4. The real card catalog is in
  // use here, unlike in the tests on the small screen fixture.
  context().run.startNew(Mode::Normal, context().profile());
  context().run.nextStage();
  context().run.nextStage();
  // The sixth stage without a shop is always one.
  for (int i = 0; i < 5; ++i) context().run.countStageSinceShop();
  open(scene_names::kBattleScene);
  context().sceneFlow().toNextStage();
  arrive(scene_names::kShopScene);
  EXPECT_EQ(context().run.stage(), 4);
  context().run.earnGold(200);
  // The lost HP gives the life purchase something to restore; at full HP the check below would
  // prove nothing.
  context().run.loseHp(30);

  auto& shop = the<ShopPanelManager>();
  listenToTheKeeper();
  tap(shop.lifePanel);
  tap(shop.confirmButton);
  EXPECT_EQ(context().run.hp(), context().run.maxHp());
  EXPECT_EQ(context().run.gold(), 250);

  // One list object serves upgrading, deleting and viewing; what its buttons do depends on how it
  // was opened.
  auto& list = *shop.deckListPanel.get();
  tap(shop.upgradePanel);
  tap(shop.confirmButton);
  ASSERT_TRUE(list.isOpen());
  tap(list.selectablePanels[0]);
  tap(list.upgradeButtonObject);
  // An upgrade replaces the card in its place, so slot 0 no longer holds Dog1. It cost 30 G: 250
  // becomes 220.
  EXPECT_NE(context().run.deck()[0], CardId::Dog1);
  EXPECT_EQ(context().run.gold(), 220);

  tap(shop.deletePanel);
  tap(shop.confirmButton);
  ASSERT_TRUE(list.isOpen());
  // Index 6 is the last of the seven cards. Deleting it leaves six and costs another 30 G, from
  // 220 to 190.
  tap(list.selectablePanels[6]);
  tap(list.deleteButtonObject);
  EXPECT_EQ(context().run.deck().size(), 6u);
  EXPECT_EQ(context().run.gold(), 190);

  // The deck icon opens the same list as a viewer and pauses the game.
  tap(engine.find("DeckIcon"));
  EXPECT_EQ(engine.time().timeScale, 0);
  tap(list.gameObject().findChild("Close"));
  EXPECT_EQ(engine.time().timeScale, 1);

  tap(child("ShopPanelManager", "Bye"));
  // Leaving the shop takes longer than other changes, so a second is added to what arrive() waits.
  seconds(1);
  arrive(scene_names::kBattleScene);
  EXPECT_EQ(context().run.stage(), 5);

  // The count is filled up again to force a second shop. Upgrade and deletion, 30 G before, now
  // cost 60 G, so the higher prices carry over from one shop visit to the next within the run.
  for (int i = 0; i < 5; ++i) context().run.countStageSinceShop();
  context().sceneFlow().toNextStage();
  arrive(scene_names::kShopScene);
  auto& next = the<ShopPanelManager>();
  auto label = [](const engine::ObjectRef& r) {
    return r->getBehaviour<engine::ui::Text>()->getText();
  };
  EXPECT_EQ(label(next.lifeTextObject), "100G");
  EXPECT_EQ(label(next.upgradeTextObject), "60G");
  EXPECT_EQ(label(next.deleteTextObject), "60G");
}

TEST_F(SceneFlowTest, SuspendFromTheShopAndResumeOnceFromTheTitle) {
  context().run.startNew(Mode::Normal, context().profile());
  // Four steps make it stage 5. The shop belongs to that stage, so the resumed run goes on with
  // the battle of stage 6 rather than returning to the shop.
  for (int i = 0; i < 4; ++i) context().run.nextStage();
  open(scene_names::kShopScene);
  auto& shop = the<ShopPanelManager>();
  listenToTheKeeper();
  tap(child("ShopPanelManager", "Suspend"));
  EXPECT_EQ(shop.suspendButtonTextObj->getBehaviour<engine::ui::Text>()->getText(),
            "Don't suspend");
  // With suspension chosen, the same button that leads to the next battle goes to the title
  // instead.
  tap(child("ShopPanelManager", "Bye"));
  seconds(1);
  arrive(scene_names::kTitleScene);
  ASSERT_TRUE(context().profile().getSuspensionData().haveSuspension);

  auto& gm = the<TitleMenu>();
  ASSERT_TRUE(gm.suspendButtonObj->activeSelf());
  tap(gm.suspendButtonObj);
  arrive(scene_names::kBattleScene);
  EXPECT_EQ(context().run.stage(), 6);

  // Resuming has used up the stored run, so the title must not offer it a second time.
  context().sceneFlow().backToTitle(false);
  arrive(scene_names::kTitleScene);
  EXPECT_FALSE(the<TitleMenu>().suspendButtonObj->activeSelf());
}

TEST_F(SceneFlowTest, SuspendFromTheResultPanel) {
  context().run.startNew(Mode::Normal, context().profile());
  open(scene_names::kBattleScene);
  the<BattleGameManager>().stageClear();
  engine.stepFrames(2);
  auto& result = the<ResultPanel>();
  tap(result.gameObject().findChild("Panel")->findChild("Suspend"));
  tap(result.gameObject().findChild("Panel")->findChild("Skip"));
  arrive(scene_names::kTitleScene);
  auto stored = context().profile().getSuspensionData();
  EXPECT_TRUE(stored.haveSuspension);
  EXPECT_EQ(stored.stage, 1);
  // The reward is paid when the panel appears, before the run is stored, so the 30 G are part of
  // the suspension.
  EXPECT_EQ(stored.gold, RunState::kStartGold + 30);
}

TEST_F(SceneFlowTest, LostBattleStoresTheResultAndTheAdvertRetryRestoresTheSnapshot) {
  context().profile().incPlayCount();
  context().run.startNew(Mode::Normal, context().profile());
  // Two steps from stage 1 give stage 3, the stage expected both in the stored result and after
  // the retry.
  for (int i = 0; i < 2; ++i) context().run.nextStage();
  open(scene_names::kBattleScene);
  // Opening the battle comes before the changes below, so the snapshot the retry returns to holds
  // full HP and the starting gold.
  const int hpMax = context().run.maxHp();
  context().run.earnGold(77);  // spent or won during the battle, undone by the retry
  context().run.loseHp(hpMax);
  the<BattleGameManager>().gameoverProc();
  engine.stepFrames(2);
  auto& over = the<GameOverPanel>();
  // The profile starts without rubies, so its balance equals what this one defeat earned.
  EXPECT_EQ(context().profile().getRuby(), over.score().rubies());
  int stage = 0, score = 0;
  context().profile().getResult(Mode::Normal, stage, score);
  EXPECT_EQ(stage, 3);
  EXPECT_EQ(score, over.score().total());

  tap(over.continueButton);
  engine.stepFrames(1);
  // The tap only starts the advert. The retry follows once finish() reports that advert, the first
  // one shown, as watched to the end.
  ASSERT_EQ(ads->shows.size(), 1u);
  ads->finish(0, services::ShowResult::Finished);
  arrive(scene_names::kBattleScene);
  EXPECT_TRUE(context().run.continued());
  EXPECT_EQ(context().run.stage(), 3);
  EXPECT_EQ(context().run.hp(), hpMax);
  EXPECT_EQ(context().run.gold(), RunState::kStartGold);
}

TEST_F(SceneFlowTest, ClearedRunReachesTheEndingAndReturnsToTheTitle) {
  context().run.startNew(Mode::Normal, context().profile());
  while (context().run.stage() < 32) context().run.nextStage();
  open(scene_names::kBattleScene);
  // Winning stage 32 ends a Normal run: the game-over panel appears with its score marked as
  // cleared, in place of the result panel with its rewards. It has no restart button, and Back
  // leads to the ending instead of straight to the title.
  the<BattleGameManager>().stageClear();
  engine.stepFrames(2);
  auto& over = the<GameOverPanel>();
  EXPECT_TRUE(over.score().cleared);
  EXPECT_FALSE(over.restartButton->activeSelf());
  tap(over.gameObject().findChild("Panel")->findChild("Back"));
  arrive(scene_names::kEndScene);
  tap(engine.find("Restart"));
  arrive(scene_names::kTitleScene);
  // Returning to the title has reset the run to its first stage.
  EXPECT_EQ(context().run.stage(), 1);
}

TEST_F(SceneFlowTest, DailyBoxAndPowerReleaseFromTheTitle) {
  open(scene_names::kTitleScene);
  tap(child("MainPanel", "DailyBox"));
  auto& box = the<TitleTreasurePanel>();
  ASSERT_TRUE(box.rubyGetPanelObj->activeSelf());
  EXPECT_EQ(context().profile().getRuby(), 15);
  tap(box.rubyGetPanelObj->findChild("Panel")->findChild("Close"));
  EXPECT_FALSE(box.rubyGetPanelObj->activeSelf());
  // The box gave 15 rubies and these make 30, exactly the price of the first life release, so the
  // balance is 0 after the purchase.
  context().profile().addRuby(15);

  tap(child("MainPanel", "PowerRelease"));
  auto& release = the<RubyPanel>();
  engine.stepFrames(1);
  tap(release.lifePanel[0]);
  ASSERT_TRUE(interactable(release.confirmButton));
  tap(release.confirmButton);
  EXPECT_TRUE(context().profile().isReleased(StatBoost::Life, 0));
  EXPECT_EQ(context().profile().getRuby(), 0);
  // Once bought, the tile shows a switch label in place of a price.
  EXPECT_EQ(release.lifePanel[0]->getBehaviour<SelectablePanel>()->text(), "Enable");

  // The back key closes the screen like its close button, and the purse shows what is left.
  input->back();
  engine.stepFrames(2);
  EXPECT_FALSE(release.gameObject().activeSelf());
  auto* purse = child("MainPanel", "Purse")->findChild("Rubies");
  EXPECT_EQ(purse->getBehaviour<engine::ui::Text>()->getText(), "0");

  // The next Normal run starts with the released HP.
  tap(child("MainPanel", "Start"));
  tap(child("ModeNormal", "Start"));
  arrive(scene_names::kBattleScene);
  // Slot 0 of the life releases is worth 10 HP, added on top of the Normal starting HP when the
  // run begins.
  EXPECT_EQ(context().run.maxHp(), RunState::kStartHpNormal + 10);
}

TEST_F(SceneFlowTest, ANotchPushesTheTopControlsBelowIt) {
  auto& screen = engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
  // The safe area is set before the scene opens. It leaves out the top 120 of 1920 units, and y
  // grows upwards, so a control's top edge, y plus height, must stay at or below 1800; the extra
  // half unit allows for rounding.
  screen.setSafeArea({0, 0, 1280, 1800});
  open(scene_names::kTitleScene);
  for (const char* name : {"Purse", "DailyBox"}) {
    auto* o = child("MainPanel", name);
    ASSERT_NE(o, nullptr);
    const auto r = o->getBehaviour<engine::ui::RectTransform>()->screenRect();
    EXPECT_LE(r.y + r.h, 1800.5f) << name;
  }
}

TEST_F(SceneFlowTest, OwnedTreasuresOpenInAListThatPausesTheBattle) {
  context().run.startNew(Mode::Normal, context().profile());
  // One treasure is owned before the battle and one is gained during it, so the strip has to pick
  // up the late one in its second slot, Treasure1.
  context().run.addTreasure(TreasureId::Cap);
  open(scene_names::kBattleScene);
  context().run.addTreasure(TreasureId::Key);
  engine.stepFrames(1);
  auto* strip = engine.find("TreasureStrip");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->findChild("Treasure1")->activeSelf());

  tap(engine.find("TreasureButton"));
  auto* list = engine.find("TreasureList");
  ASSERT_TRUE(list->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);
  // Two treasures fill Treasure0 and Treasure1; the next slot stays hidden.
  EXPECT_FALSE(list->findChild("Treasure2")->activeSelf());
  tap(list->findChild("Treasure1"));
  auto* detail = list->findChild("TreasureDetail");
  ASSERT_TRUE(detail->activeSelf());
  EXPECT_EQ(detail->getBehaviour<CardDetailPanel>()->nameText(),
            context().treasures().getTreasureStruct(TreasureId::Key)->getName(context().language));
  tap(list->findChild("Close"));
  EXPECT_FALSE(list->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 1);
}

}  // namespace

namespace {

TEST_F(SceneFlowTest, TheLadderIsChosenOnTheModeScreenOnceAHardClearOpensIt) {
  // What is written through this copy shows up in the title scene, so a SaveData works on the
  // stored profile rather than on values of its own.
  SaveData profile = context().profile();
  profile.init();
  // A Normal result of stage 33, one past the last stage 32, counts as a clear and opens Hard. The
  // ladder needs its own open level, which is still unset here.
  profile.setResult(Mode::Normal, 33, 5000);
  open(scene_names::kTitleScene);
  tap(child("MainPanel", "Start"));
  auto& closed = the<TitleMenu>();
  EXPECT_TRUE(closed.hardPanel->activeSelf());
  EXPECT_FALSE(closed.ladderPanel->activeSelf()) << "no Hard clear yet";

  // Two ladder levels are opened directly in the store, and the title is loaded again so that its
  // menu is built from the new value. The earlier menu reference is not used after this.
  context().store.setInt(ladder_progress::kOpenLevelKey, 2);
  open(scene_names::kTitleScene);
  tap(child("MainPanel", "Start"));
  auto& gm = the<TitleMenu>();
  ASSERT_TRUE(gm.ladderPanel->activeSelf());
  auto shown = [&] { return gm.ladderText->getBehaviour<engine::ui::Text>()->text; };
  // rfind with position 0 checks that the text starts with this phrase, as the full text may go on
  // after it.
  EXPECT_EQ(shown().rfind("Hard ladder: off (0/2)", 0), 0u) << shown();
  auto* raise = gm.ladderPanel->findChild("Raise");
  // Three raises from 0 with two levels open: the third one must leave the choice at 2.
  for (int i = 0; i < 3; ++i) tap(raise);
  EXPECT_EQ(ladder_progress::chosenLevel(context().store, context().ladder()), 2)
      << "held to the levels open";
  EXPECT_NE(shown().find("Hard ladder level 2/2"), std::string::npos) << shown();
  EXPECT_NE(shown().find(context().ladder().level(2).text[1]), std::string::npos) << shown();
  tap(gm.ladderPanel->findChild("Lower"));
  EXPECT_NE(shown().find("Hard ladder level 1/2"), std::string::npos) << shown();

  tap(child("ModeHard", "Start"));
  arrive(scene_names::kBattleScene);
  // The choice was lowered from 2 to 1 before starting. The run takes over that level with its
  // handicaps, and the store records it under the key for the current run.
  EXPECT_EQ(context().run.ladderLevel(), 1);
  EXPECT_EQ(context().run.handicaps(), context().ladder().handicapsAt(1));
  EXPECT_EQ(context().store.getInt(ladder_progress::kRunLevelKey, 0), 1);
}

}  // namespace
