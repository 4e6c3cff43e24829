// The battle's pause menu, its game speed and what it shows of the coming fight, played through
// the scene as a player would: taps on the bars, the keys, a lost window focus.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/battle_game_manager.h"
#include "battle/deck_control.h"
#include "battle/field_view.h"
#include "battle/hud/battle_feedback.h"
#include "battle/hud/speed_toggle.h"
#include "battle/pause_holds.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/battle_scene.h"
#include "scenes/scenes.h"
#include "screens/deck_panel.h"
#include "screens/hint_board.h"
#include "screens/pause_panel.h"
#include "screens/settings_panel.h"
#include "support/game_fixture.h"
#include "support/scene_fixture.h"

namespace {

using engine::Vec2;

class BattlePauseTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    registerScenes();
  }
  void open() {
    load(scene_names::kBattleScene);
    ASSERT_TRUE(view.has_value());
    manager = &view->manager;
    pause = engine.findBehaviour<PausePanel>();
    ASSERT_NE(pause, nullptr);
  }
  engine::GameObject* topBarButton(const std::string& name) {
    return engine.findBehaviour<SpeedToggle>()->gameObject().findChild(name);
  }
  engine::GameObject* menuButton(const std::string& name) {
    return pause->panelObject->findChild("Panel")->findChild(name);
  }

  // What runs on the battle's clocks.
  struct Clocks {
    double gameTime;
    float energy;
    float nextEntry;
    float heroAttack;
  };
  Clocks clocks() const {
    return {engine.time().time, view->hero.energy, manager->nextSpawnTime, view->hero.attackClock};
  }

  BattleGameManager* manager = nullptr;
  PausePanel* pause = nullptr;
};

TEST_F(BattlePauseTest, ThePauseButtonStopsTheBattlesClocksUntilResume) {
  open();
  view->hero.energy = 0;
  manager->nextSpawnTime = 5;  // an entry still to come
  tap(topBarButton("Pause"));
  ASSERT_TRUE(pause->isOpen());
  const Clocks before = clocks();
  engine.stepFrames(120);
  const Clocks held = clocks();
  EXPECT_EQ(held.gameTime, before.gameTime);
  EXPECT_EQ(held.energy, before.energy);
  EXPECT_EQ(held.nextEntry, before.nextEntry);
  EXPECT_EQ(held.heroAttack, before.heroAttack);

  tap(menuButton("Resume"));
  EXPECT_FALSE(pause->isOpen());
  engine.stepFrames(60);
  const Clocks after = clocks();
  EXPECT_NEAR(after.gameTime - held.gameTime, 1.0, 1e-6);  // the 60 frames after the tap
  EXPECT_GT(after.energy, held.energy);
  EXPECT_LT(after.nextEntry, held.nextEntry);
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(BattlePauseTest, EscapeAndPOpenAndCloseTheMenu) {
  open();
  input->back();
  engine.stepFrames(1);
  EXPECT_TRUE(pause->isOpen());
  input->back();  // Escape on the open menu is Resume
  engine.stepFrames(1);
  EXPECT_FALSE(pause->isOpen());
  input->pauseKey();
  engine.stepFrames(1);
  EXPECT_TRUE(pause->isOpen());
  EXPECT_EQ(engine.time().timeScale, 0);
  input->pauseKey();
  engine.stepFrames(1);
  EXPECT_FALSE(pause->isOpen());
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(BattlePauseTest, AFocusLossPausesAndOnlyATapOnResumeGoesOn) {
  open();
  input->focusLost();
  engine.stepFrames(1);
  ASSERT_TRUE(pause->isOpen());
  const double stoppedAt = engine.time().time;
  engine.stepFrames(300);  // the window is back; nobody touched it
  EXPECT_TRUE(pause->isOpen());
  EXPECT_EQ(engine.time().time, stoppedAt);
  input->tap({640, 300});  // a tap beside the menu does not resume
  engine.stepFrames(1);
  EXPECT_TRUE(pause->isOpen());
  tap(menuButton("Resume"));
  EXPECT_FALSE(pause->isOpen());
  engine.stepFrames(2);
  EXPECT_GT(engine.time().time, stoppedAt);
}

TEST_F(BattlePauseTest, TheMenuAndTheDeckListShareOnePauseWhicheverClosesFirst) {
  open();
  auto* deckPanel = engine.findBehaviour<DeckPanel>();
  ASSERT_NE(deckPanel, nullptr);
  deckPanel->clickDeckUi();
  input->pauseKey();
  engine.stepFrames(1);
  ASSERT_TRUE(pause->isOpen());
  input->pauseKey();  // the menu goes; the list still holds the battle
  engine.stepFrames(1);
  EXPECT_EQ(engine.time().timeScale, 0);
  // The held battle says so while the list is up.
  engine::GameObject* badge = engine.findBehaviour<PausedBadge>()->badge.get();
  EXPECT_TRUE(badge->activeSelf());

  input->pauseKey();
  engine.stepFrames(1);
  deckPanel->clickDeckUi();  // the list closes under the open menu: still paused
  engine.stepFrames(1);
  EXPECT_EQ(engine.time().timeScale, 0);
  input->pauseKey();
  engine.stepFrames(1);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(BattlePauseTest, ThePausedBadgeNeverShowsOverTheBareTopBar) {
  // A hint or the pause menu says it has stopped the battle itself; the badge would only cover
  // the top bar's pause and Deck buttons there.
  open();
  engine::GameObject* badge = engine.findBehaviour<PausedBadge>()->badge.get();
  PauseHolds& holds = *PauseHolds::of(engine);
  for (const std::string& reason : {PauseHolds::kHint, PauseHolds::kMenu}) {
    holds.hold(reason);
    engine.stepFrames(1);
    EXPECT_FALSE(badge->activeSelf()) << reason;
    holds.release(reason);
  }
  holds.hold(PauseHolds::kTreasures);
  engine.stepFrames(1);
  EXPECT_TRUE(badge->activeSelf());
  holds.release(PauseHolds::kTreasures);
  engine.stepFrames(1);
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(BattlePauseTest, TheSettingsButtonShowsOnlyWithASettingsPanelAndOpensIt) {
  open();
  pause->openSettings = {};
  input->pauseKey();
  engine.stepFrames(1);
  EXPECT_FALSE(menuButton("Settings")->activeSelf());
  EXPECT_LT(centre(menuButton("Resume")).x, centre(menuButton("BackToTitle")).x);
  input->pauseKey();
  engine.stepFrames(1);
  int opened = 0;
  pause->openSettings = [&opened] { ++opened; };
  input->pauseKey();
  engine.stepFrames(1);
  ASSERT_TRUE(menuButton("Settings")->activeSelf());
  // One row, left to right, over the card bar: the field above stays in sight.
  EXPECT_LT(centre(menuButton("Resume")).x, centre(menuButton("Settings")).x);
  EXPECT_LT(centre(menuButton("Settings")).x, centre(menuButton("BackToTitle")).x);
  const engine::Rect menu =
      pause->menuObject->getBehaviour<engine::ui::RectTransform>()->screenRect();
  const int height = engine.getSystem<engine::Screen>()->height();
  // Screen rectangles count up from the bottom.
  EXPECT_LT(menu.y + menu.h, 0.25f * static_cast<float>(height)) << "the menu keeps to the bottom";
  tap(menuButton("Settings"));
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(pause->isOpen());  // under the settings, still paused
}

TEST_F(BattlePauseTest, ALanguageChosenFromThePauseMenuRelabelsTheBattleAtOnce) {
  context().run.setStage(3);
  open();
  input->pauseKey();
  engine.stepFrames(1);
  tap(menuButton("Settings"));
  auto* settings = engine.findBehaviour<SettingsPanel>();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->isOpen());
  auto textOf = [](const engine::GameObject* o) {
    return o->getBehaviour<engine::ui::Text>()->getText();
  };
  auto* stage = topBarButton("Stage");
  ASSERT_EQ(textOf(stage), "Stage 3");
  const Clocks before = clocks();
  const size_t units = engine.findBehaviours<Unit>().size();
  const long frame = engine.time().frameCount;

  settings->setLanguage(LanguageChoice::Japanese);
  engine.stepFrames(1);
  EXPECT_EQ(textOf(stage), "ステージ3");
  EXPECT_EQ(textOf(topBarButton("DeckCaption")), "デッキ");
  EXPECT_EQ(textOf(pause->panelObject->findChild("Panel")->findChild("Headline")), "ポーズ中");
  for (const auto& [button, words] : {std::pair{"Resume", "つづける"},
                                      {"Settings", "設定"},
                                      {"BackToTitle", "中断してタイトルへ"}}) {
    EXPECT_EQ(textOf(menuButton(button)->findChild("Label")), words) << button;
  }
  EXPECT_EQ(textOf(engine.find("PausedBadge")->findChild("Label")), "一時停止中");
  // The deck list, hidden until asked for, follows too.
  auto* deckPanel = engine.findBehaviour<DeckPanel>();
  ASSERT_NE(deckPanel, nullptr);
  EXPECT_EQ(textOf(deckPanel->gameObject().findChild("Title")), "デッキ");

  // The battle is the same battle: nothing restarted and nothing ran.
  EXPECT_EQ(engine.time().frameCount, frame + 1);
  EXPECT_EQ(clocks().gameTime, before.gameTime);
  EXPECT_EQ(clocks().energy, before.energy);
  EXPECT_EQ(clocks().nextEntry, before.nextEntry);
  EXPECT_EQ(engine.findBehaviours<Unit>().size(), units);
  EXPECT_EQ(engine.findBehaviour<PausePanel>(), pause);
  EXPECT_TRUE(pause->isOpen());

  settings->setLanguage(LanguageChoice::English);
  engine.stepFrames(1);
  EXPECT_EQ(textOf(stage), "Stage 3");
  EXPECT_EQ(textOf(menuButton("Resume")->findChild("Label")), "Resume");
}

TEST_F(BattlePauseTest, NoPauseOnceTheBattleIsDecided) {
  open();
  manager->isGameEnd = true;
  input->pauseKey();
  input->focusLost();
  engine.stepFrames(1);
  EXPECT_FALSE(pause->isOpen());
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(BattlePauseTest, SuspendingMidBattleResumesThisStageFromTheTitle) {
  context().run.setStage(6);
  const int startGold = context().run.gold();
  open();
  context().run.setHp(41);     // hit during the battle
  context().run.earnGold(50);  // the chest's gold would come again
  input->pauseKey();
  engine.stepFrames(1);
  tap(menuButton("BackToTitle"));
  engine.stepFrames(120);
  EXPECT_EQ(engine.activeScene(), scene_names::kTitleScene);
  const SaveData::SuspensionData s = context().profile().getSuspensionData();
  EXPECT_TRUE(s.haveSuspension);
  EXPECT_EQ(s.hp, 41);
  EXPECT_EQ(s.gold, startGold);
  EXPECT_EQ(engine.time().timeScale, 1);

  context().sceneFlow().resumeSuspendedGame();
  engine.stepFrames(120);
  EXPECT_EQ(engine.activeScene(), scene_names::kBattleScene);
  EXPECT_EQ(context().run.stage(), 6);
}

TEST_F(BattlePauseTest, SpeedButtonStartsAtTheSettingCyclesAndEndsAtOne) {
  Settings settings;
  settings.speedPercent = 150;
  settings.save(context().store);
  open();
  EXPECT_FLOAT_EQ(engine.time().gameSpeed, 1.5f);
  engine::GameObject* button = topBarButton("Speed");
  EXPECT_EQ(button->findChild("Label")->getBehaviour<engine::ui::Text>()->text, "1.5\u00d7");
  tap(button);
  EXPECT_FLOAT_EQ(engine.time().gameSpeed, 2);
  EXPECT_EQ(Settings::load(context().store).speedPercent, 200);
  tap(button);
  EXPECT_FLOAT_EQ(engine.time().gameSpeed, 1);
  tap(button);
  EXPECT_FLOAT_EQ(engine.time().gameSpeed, 1.5f);
  manager->isGameEnd = true;
  engine.stepFrames(1);
  EXPECT_FLOAT_EQ(engine.time().gameSpeed, 1);
}

TEST_F(BattlePauseTest, LeavingTheSceneRestoresNormalSpeed) {
  Settings settings;
  settings.speedPercent = 200;
  settings.save(context().store);
  open();
  ASSERT_FLOAT_EQ(engine.time().gameSpeed, 2);
  engine.loadSceneNow(scene_names::kTitleScene);
  EXPECT_FLOAT_EQ(engine.time().gameSpeed, 1);
}

TEST_F(BattlePauseTest, TheEntryMarkerShowsOneSecondBeforeEachEntryWhereItEnters) {
  open();
  engine::GameObject* marker = engine.findBehaviour<EntryMarker>()->marker.get();
  // From just after an entry to the next one.
  const int first = manager->spawnCount;
  while (manager->spawnCount == first) engine.stepFrames(1);
  const int entered = manager->spawnCount;
  ASSERT_GT(manager->nextSpawnTime, 1.05f);
  while (manager->nextSpawnTime > 1.02f) {
    EXPECT_FALSE(marker->activeSelf());
    engine.stepFrames(1);
  }
  engine.stepFrames(2);
  ASSERT_TRUE(marker->activeSelf());
  const float markerX = marker->localPosition().x;
  while (manager->spawnCount == entered) engine.stepFrames(1);
  // The newest enemy entered under the marker.
  Unit* newest = nullptr;
  for (auto* u : engine.findBehaviours<Unit>()) {
    if (!u->isFriend && !(u->unitData && u->card().abilities.isChest)) newest = u;
  }
  ASSERT_NE(newest, nullptr);
  auto* canvas = engine.find("MainCanvas");
  const Vec2 at = field_view::worldToCanvas(*canvas, newest->gameObject().position());
  EXPECT_NEAR(at.x, markerX, 30);
}

// Plays the first stage from one seed at `speedPercent`, a card at a fixed spot every game
// second, until it is decided. Returns the end state; `frames` receives the frames shown and
// `stepped` the fixed frames the game ran.
std::string playStage(int speedPercent, int& frames, long& stepped) {
  engine::MemoryStore store;
  SaveData(store).init();
  HintBoard::markAllSeen(store);  // a hint would stop the battle for a tap
  Settings settings;
  settings.speedPercent = speedPercent;
  settings.save(store);
  GameContext context(testing_support::shippedCatalogs(), store, Language::English);
  context.run = RunState(context.treasures());
  context.random.seed(7);
  engine::Engine engine;
  engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
  engine.addSystem(std::make_unique<engine::Input>());
  scenes::registerAll(engine, context);
  engine.loadSceneNow(scene_names::kBattleScene);
  auto* manager = engine.findBehaviour<BattleGameManager>();
  long played = 0;
  for (frames = 0; frames < 20000 && !(manager && manager->isGameEnd); ++frames) {
    engine.stepFrames(1);
    manager = engine.findBehaviour<BattleGameManager>();
    // The first frame runs at 1x, then 2x steps two fixed frames a time: every odd fixed frame
    // is the end of a shown one at both speeds, so the cards go down on the same fixed frame.
    const long second = (engine.time().frameCount - 1) / 60;
    if (second > played) {
      played = second;
      engine.findBehaviour<DeckControl>()->playCard(static_cast<int>(second % 3),
                                                    {static_cast<float>(second % 5) - 2, -1, 0});
    }
  }
  stepped = engine.time().frameCount;
  std::string state;
  for (auto* u : engine.findBehaviours<Unit>()) {
    const engine::Vec3 p = u->gameObject().position();
    state += ";" + std::to_string(static_cast<int>(u->cardId)) + "@" + std::to_string(p.x) + "," +
             std::to_string(p.y) + ":" + std::to_string(u->hp);
  }
  return state + ";hp" + std::to_string(context.run.hp());
}

TEST(BattleSpeed, DoubleSpeedPlaysTheSameBattleInHalfTheFrames) {
  const bool logging = engine::setLogToStderr(false);
  int normalFrames = 0, fastFrames = 0;
  long normalStepped = 0, fastStepped = 0;
  const std::string normal = playStage(100, normalFrames, normalStepped);
  const std::string fast = playStage(200, fastFrames, fastStepped);
  ASSERT_LT(normalFrames, 20000);  // the stage was decided
  EXPECT_EQ(normal, fast);
  // Decided on the same fixed frame (2x notices it at the end of the shown frame).
  EXPECT_NEAR(static_cast<double>(fastStepped), static_cast<double>(normalStepped), 1);
  EXPECT_NEAR(fastFrames, normalFrames / 2.0, 2);
  engine::setLogToStderr(logging);
}

}  // namespace
