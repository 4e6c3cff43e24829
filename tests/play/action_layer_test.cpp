// The action layer refuses what a tap would be refused, through the real scenes: a card the
// hero cannot pay, a paused battle, a point off the field, an offer the gold does not cover, a
// full deck, a button under a panel; and a tap itself arrives as an action.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/deck_control.h"
#include "battle/field_view.h"
#include "battle/hand.h"
#include "battle/player_unit.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "dialogue/talk_manager.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "play/action_layer.h"
#include "rules/prices.h"
#include "scenes/scenes.h"
#include "screens/result_panel.h"
#include "screens/shop_panel_manager.h"
#include "services/platform_services.h"
#include "support/fake_services.h"
#include "support/game_fixture.h"

namespace {

using namespace play;

class ActionLayerTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    context().profile().init();
    engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
    input = &engine.addSystem(std::make_unique<engine::Input>());
    auto set = services::PlatformServices::unavailable();
    set->ads = std::make_unique<fakes::FakeAds>();
    services::install(engine, std::move(set));
    engine.device().setDateOverride(20261223);
    scenes::registerAll(engine, context());
    layer = &actionLayer(engine);
    layer->addListener([this](long, const Action& a) { accepted.push_back(a); });
  }
  void TearDown() override { GameFixture::TearDown(); }
  void open(const std::string& scene) {
    engine.loadSceneNow(scene);
    engine.stepFrames(140);  // the fade cover lifts after 2 s
  }
  bool offered(const Action& a) const {
    const auto all = layer->available();
    return std::find(all.begin(), all.end(), a) != all.end();
  }
  template <class T>
  T& the() {
    T* t = engine.findBehaviour<T>();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  /// A battle past its first-run talks, the enemies held back.
  void openBattle(std::vector<CardId> deck) {
    SaveData profile = context().profile();
    for (int i = 0; i < 5; ++i) profile.incPlayCount();
    context().run.startNew(SaveData::Mode::Normal, context().profile());
    context().run.setDeck(std::move(deck));
    open(scene_names::kBattleScene);
    hero = &the<PlayerUnit>();
  }

  static std::vector<CardId> fullDeck() {
    std::vector<CardId> deck;
    while (rules::canAddCard(static_cast<int>(deck.size()))) deck.push_back(CardId::Dog1);
    return deck;
  }

  engine::Engine engine;
  engine::Input* input = nullptr;
  ActionLayer* layer = nullptr;
  PlayerUnit* hero = nullptr;
  std::vector<Action> accepted;
};

TEST_F(ActionLayerTest, PlayCardIsHeldToEnergyPauseAndTheField) {
  openBattle({CardId::Dog1, CardId::Dog1, CardId::Dog1, CardId::Dog1});
  DeckControl& deck = the<DeckControl>();
  const engine::Vec3 at = deck.suggestedPoint();
  const PlayCard play{0, at.x, at.y};

  hero->energy = 0;
  EXPECT_FALSE(layer->issue(play));
  EXPECT_FALSE(offered(play));

  hero->energy = 10;
  EXPECT_TRUE(offered(play));
  // The card bar is no place to drop a card.
  const engine::Vec3 bar = field_view::screenToWorld(engine, {640, 120});
  EXPECT_FALSE(layer->issue(PlayCard{0, bar.x, bar.y}));
  // The deck list pauses the battle: nothing is played under it.
  ASSERT_TRUE(layer->issue(OpenDeckList{}));
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_FALSE(layer->issue(play));
  EXPECT_FALSE(offered(play));
  EXPECT_FALSE(offered(OpenTreasureList{})) << "its button lies under the list";
  EXPECT_FALSE(layer->issue(OpenTreasureList{}));
  ASSERT_TRUE(layer->issue(CloseDeckList{}));

  EXPECT_TRUE(layer->issue(play));
  EXPECT_LT(hero->energy, 10);
  EXPECT_FALSE(layer->issue(PlayCard{7, at.x, at.y})) << "no such slot";
  const std::vector<Action> want = {OpenDeckList{}, CloseDeckList{}, play};
  EXPECT_EQ(accepted, want);
}

TEST_F(ActionLayerTest, ShopOffersAreHeldToTheGoldAndTheDeckLimit) {
  context().run.startNew(SaveData::Mode::Normal, context().profile());
  context().run.nextStage();
  open(scene_names::kShopScene);
  // A talk that holds the taps covers the shop; a tap on a line still being typed shows it
  // whole, and does not advance.
  TalkManager& keeper = the<TalkManager>();
  keeper.holdsTaps = true;
  keeper.talkSequenceStart(
      {"Welcome, welcome! Look around as long as you like.", "Everything here is for sale."}, false,
      {}, true);
  engine.stepFrames(2);
  auto* talk = engine.find("TalkTouchPanel");
  ASSERT_TRUE(talk && talk->activeInHierarchy());
  EXPECT_FALSE(offered(BuyOffer{6}));
  EXPECT_TRUE(layer->issue(AdvanceTalk{}));
  EXPECT_EQ(keeper.sequenceIndex, 0);
  EXPECT_TRUE(keeper.canAdvance) << "the first line is whole";
  for (int i = 0; i < 40 && talk->activeInHierarchy(); ++i) {
    engine.stepFrames(30);
    layer->issue(AdvanceTalk{});
  }
  ASSERT_FALSE(talk->activeInHierarchy());
  ShopPanelManager& shop = the<ShopPanelManager>();
  RunState& run = context().run;
  run.spendGold(run.gold());
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(layer->issue(BuyOffer{i})) << "offer " << i;
  EXPECT_FALSE(layer->issue(UpgradeCard{0}));

  run.earnGold(5000);
  const size_t deckBefore = run.deck().size();
  ASSERT_TRUE(offered(BuyOffer{0}));
  ASSERT_TRUE(layer->issue(BuyOffer{0}));
  EXPECT_EQ(run.deck().size(), deckBefore + 1);
  EXPECT_FALSE(layer->issue(BuyOffer{0})) << "bought: its tile is gone";

  // A full deck takes no card, but a treasure still sells.
  run.setDeck(fullDeck());
  EXPECT_FALSE(layer->issue(BuyOffer{1}));
  EXPECT_FALSE(offered(BuyOffer{2}));
  EXPECT_TRUE(layer->issue(BuyOffer{3}));
  EXPECT_FALSE(shop.leaving());
  EXPECT_TRUE(layer->issue(LeaveShop{}));
  EXPECT_FALSE(layer->issue(LeaveShop{})) << "one way out";
}

TEST_F(ActionLayerTest, AFullDeckTakesNoRewardCardButMaySkip) {
  openBattle({CardId::Dog1, CardId::Dog1, CardId::Dog1});
  context().run.setDeck(fullDeck());
  auto* result = engine.find("ResultPanel");
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(layer->issue(SkipReward{})) << "the panel is not shown yet";
  result->setActive(true);
  engine.stepFrames(2);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(layer->issue(TakeReward{i}));
  EXPECT_TRUE(layer->issue(SkipReward{}));
}

TEST_F(ActionLayerTest, ATapArrivesAsItsActionAndAHiddenButtonTakesNone) {
  open(scene_names::kTitleScene);
  EXPECT_FALSE(layer->issue(ChooseMode{SaveData::Mode::Normal})) << "the modes are not shown";
  EXPECT_FALSE(layer->issue(ChooseMode{SaveData::Mode::Hard}));
  auto* start = engine.find("MainPanel")->findChild("Start");
  input->tap(start->getBehaviour<engine::ui::RectTransform>()->screenRect().center());
  engine.stepFrames(1);
  ASSERT_EQ(accepted, std::vector<Action>{OpenModes{}});
  // Hard is locked on a fresh profile: its row is hidden.
  EXPECT_FALSE(layer->issue(ChooseMode{SaveData::Mode::Hard}));
  EXPECT_TRUE(offered(ChooseMode{SaveData::Mode::Normal}));
  EXPECT_FALSE(offered(ChooseMode{SaveData::Mode::Hard}));
}

// An action whose handler issues another is logged once: replayed, the inner one would run twice.
TEST(ActionLayerNesting, AnActionIssuedInsideAnotherIsRefusedAndNotLogged) {
  engine::Engine engine;
  ActionLayer& layer = actionLayer(engine);
  engine::GameObject& owner = engine.createObject("Owner");
  int skips = 0;
  layer.addHandler<SkipReward>(owner,
                               [&](const Action&) {
                                 ++skips;
                                 return true;
                               },
                               {});
  bool innerAccepted = true;
  layer.addHandler<LeaveShop>(owner,
                              [&](const Action&) {
                                innerAccepted = layer.issue(SkipReward{});
                                return true;
                              },
                              {});
  std::vector<std::pair<long, Action>> logged;
  layer.addListener([&](long frame, const Action& a) { logged.emplace_back(frame, a); });
  engine.stepFrames(3);
  ASSERT_TRUE(layer.issue(LeaveShop{}));
  EXPECT_FALSE(innerAccepted);
  EXPECT_EQ(skips, 0);
  // Between frames 3 and 4: it belongs to frame 4, where a replay issues it.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].first, 4);
  EXPECT_EQ(logged[0].second, Action(LeaveShop{}));
  // A hidden owner takes nothing.
  owner.setActive(false);
  EXPECT_FALSE(layer.issue(SkipReward{}));
  EXPECT_EQ(skips, 0);
}

}  // namespace

namespace {

// Two shown buttons with one action would let a tap on either press the newer one: binding the
// second while both show fails naming both; two built hidden and then shown are refused.
TEST(ActionLayerButtonsTest, TwoShownButtonsWithOneActionAreRefusedNamingBoth) {
  engine::Engine engine;
  engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
  auto& canvas = engine::ui::createCanvas(engine, "Canvas", 0);
  auto& left = engine.createObject("Left", &canvas);
  auto& right = engine.createObject("Right", &canvas);
  engine::ui::fillRect(left);
  engine::ui::fillRect(right);
  int leftRuns = 0, rightRuns = 0;
  auto make = [](engine::GameObject& parent, const char* name, int x, int& runs) {
    auto& b = engine::ui::createButton(parent, name, name, engine::ui::anchor::kCenter,
                                       {static_cast<float>(x), 0}, {200, 150});
    actionLayer(parent.engine()).bindButton(b, Press{"Box/Ok"}, [&runs] { ++runs; });
  };
  make(left, "First", -300, leftRuns);
  try {
    make(right, "Second", 300, rightRuns);
    ADD_FAILURE() << "a second shown button with the same action was bound";
  } catch (const std::logic_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("Canvas/Left/First"), std::string::npos) << what;
    EXPECT_NE(what.find("Canvas/Right/Second"), std::string::npos) << what;
  }

  right.setActive(false);
  make(right, "Hidden", 300, rightRuns);  // built hidden: nothing to tell apart yet
  EXPECT_TRUE(actionLayer(engine).sharedActions().empty());
  right.setActive(true);
  ASSERT_EQ(actionLayer(engine).sharedActions().size(), 1u);
  EXPECT_FALSE(actionLayer(engine).issue(Press{"Box/Ok"}));
  EXPECT_NE(actionLayer(engine).lastRefusal().find("Canvas/Right/Hidden"), std::string::npos)
      << actionLayer(engine).lastRefusal();
  EXPECT_EQ(leftRuns + rightRuns, 0) << "neither button ran";
  right.setActive(false);
  EXPECT_TRUE(actionLayer(engine).issue(Press{"Box/Ok"}));
  EXPECT_EQ(leftRuns, 1);
}

}  // namespace
