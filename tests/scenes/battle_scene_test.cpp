/*
 * Plays the battle scene headless, through simulated touches and stepped frames, and checks what
 * the player would see: units placed, energy spent, hints, readouts, backgrounds and music. Most
 * tests first set up the run, the profile or the hint flags, then call open(), which loads the
 * scene and points hero, deck and manager at its live objects. That order matters, because the
 * scene takes its deck, treasures and stage from the run as it loads. The replay test at the end
 * builds its own engine and context instead, so that two runs from one seed can be compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "battle/battle_game_manager.h"
#include "battle/deck_control.h"
#include "battle/field_view.h"
#include "battle/hand.h"
#include "battle/hud/grid_control.h"
#include "battle/magic.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/card_list.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "dialogue/talk_manager.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/bgm_manager.h"
#include "scenes/battle_scene.h"
#include "scenes/scenes.h"
#include "screens/hint_board.h"
#include "screens/result_panel.h"
#include "screens/selectable_panel.h"
#include "support/game_fixture.h"
#include "support/scene_fixture.h"

namespace {

using engine::Vec2;

class BattleSceneTest : public testing_support::SceneFixture {
 protected:
  // The scenes have to be registered before open() can load one by name.
  void SetUp() override {
    SceneFixture::SetUp();
    registerScenes();
  }
  // Call it after the run and profile are set up. The three pointers are null until then, and a
  // failed ASSERT in here leaves only this helper, not the calling test.
  void open() {
    load(scene_names::kBattleScene);
    ASSERT_TRUE(view.has_value());
    hero = &view->hero;
    deck = &view->deck;
    manager = &view->manager;
  }
  // Reads the card's rectangle as it is at the moment of the call. A dragged card moves, so tests
  // that care about its home keep the value from before the drag.
  Vec2 slotCentre(int i) {
    auto* rect = deck->handScripts[static_cast<size_t>(i)]
                     ->gameObject()
                     .getBehaviour<engine::ui::RectTransform>();
    return rect->screenRect().center();
  }
  // The hero is a friendly Unit too and has to be left out. The condition covers the whole &&
  // expression, so a unit adds 1 only when it is friendly and not the hero.
  int friendlyUnits() {
    int n = 0;
    for (auto* u : engine.findBehaviours<Unit>()) n += u->isFriend && u != hero ? 1 : 0;
    return n;
  }

  PlayerUnit* hero = nullptr;
  DeckControl* deck = nullptr;
  BattleGameManager* manager = nullptr;
};

TEST_F(BattleSceneTest, DraggingACardOntoTheFieldPlaysItUnderTheFinger) {
  context().run.setDeck({CardId::Dog1, CardId::Dog1, CardId::Dog1, CardId::Dog1});
  open();
  manager->isPaused = true;  // keep the enemies away meanwhile
  hero->energy = 10;
  const Vec2 start = slotCentre(0);
  const Vec2 target{900, 1100};
  // The drop is given in screen pixels but units stand in world coordinates, so the target is
  // converted before the positions are compared.
  const engine::Vec3 world = field_view::screenToWorld(engine, target);
  drag(start, target);
  engine.stepFrames(1);
  const CardData* dog = context().cards().getCardData(CardId::Dog1);
  // The tolerance leaves no room for energy gained during the drag: while the battle is paused,
  // the card's cost is the only change.
  EXPECT_NEAR(hero->energy, 10 - static_cast<float>(dog->cost), 0.01f);
  int placed = 0;
  for (auto* u : engine.findBehaviours<Unit>()) {
    if (!u->isFriend || u == hero) continue;
    ++placed;
    // One card can place several units, so each may stand a little off the drop point, up to 0.3
    // on either axis.
    EXPECT_NEAR(u->gameObject().position().x, world.x, 0.3f);
    EXPECT_NEAR(u->gameObject().position().y, world.y, 0.3f);
  }
  EXPECT_EQ(placed, dog->unitNum);
  // The card sprang back into its slot.
  EXPECT_NEAR(slotCentre(0).x, start.x, 0.5f);
  EXPECT_NEAR(slotCentre(0).y, start.y, 0.5f);
}

// A first-time hint that comes up while a card is held waits for the finger to lift: the card
// is played where it is dropped, and the hint shows after.
TEST_F(BattleSceneTest, AHintWaitsForTheHeldCardToBeDropped) {
  // The shop's hint: nothing in this battle raises it but the test.
  store_.setInt(HintBoard::storeKey(HintId::Shop), 0);
  context().run.setDeck({CardId::Dog1, CardId::Dog1, CardId::Dog1, CardId::Dog1});
  open();
  // The pause does two jobs here: it keeps the enemies away during the drag, and later it stands
  // for a talk that still holds back the hint.
  manager->isPaused = true;
  hero->energy = 10;
  const Vec2 from = slotCentre(0), to{900, 1100};
  input->press(from);
  engine.stepFrames(1);
  // The finger travels in ten equal steps, one a frame, and the hint is asked for at the fifth,
  // halfway to the target. The press is still down then, which is the case under test.
  for (int k = 1; k <= 10; ++k) {
    input->move(from + (to - from) * (static_cast<float>(k) / 10));
    engine.stepFrames(1);
    if (k == 5) hints::notice(engine, context(), HintId::Shop);
  }
  auto* board = engine.findBehaviour<HintBoard>();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->isShown()) << "shown under the finger";
  input->release(to);
  engine.stepFrames(2);
  EXPECT_EQ(friendlyUnits(), context().cards().getCardData(CardId::Dog1)->unitNum);
  EXPECT_FALSE(board->isShown()) << "nor over a talk that holds the battle";
  // Both things that held the hint back are now gone, the finger and the pause, so a single frame
  // is enough to show it.
  manager->isPaused = false;
  engine.stepFrames(1);
  EXPECT_TRUE(board->isShown()) << "the hint comes once the card is down and the talk over";
}

TEST_F(BattleSceneTest, ADropOnTheCardBarOrWithoutEnergyChangesNothing) {
  open();
  manager->isPaused = true;
  hero->energy = 10;
  const CardId before = deck->handScripts[0]->getCardId();
  drag(slotCentre(0), {640, 120});  // the bar, not the play area
  EXPECT_EQ(friendlyUnits(), 0);
  EXPECT_FLOAT_EQ(hero->energy, 10);
  EXPECT_EQ(deck->handScripts[0]->getCardId(), before);
  Hand& hand = *deck->handScripts[0].get();
  EXPECT_FALSE(hand.refusalShown()) << "a drop on the bar is no refused play";
  // The second drop lands in the play area, so the lack of energy is the one reason left to refuse
  // it.
  hero->energy = 0;
  drag(slotCentre(0), {640, 1100});
  EXPECT_EQ(friendlyUnits(), 0);
  // The deck is not fixed in this test, so slot 0 may hold a unit card or a magic card. Both
  // counts have to stay at zero.
  EXPECT_EQ(engine.findBehaviours<Magic>().size(), 0u);
  // The card goes back saying why.
  ASSERT_TRUE(hand.refusalShown());
  EXPECT_TRUE(hand.refusalNote->activeInHierarchy());
  EXPECT_EQ(hand.refusalNote->findChild("Label")->getBehaviour<engine::ui::Text>()->getText(),
            "Needs " + std::to_string(hand.cardData->cost) + " energy");
  // Game time runs at 60 frames a second. The two extra frames cover the fraction lost in the cast
  // and the frame on which the note goes away.
  engine.stepFrames(static_cast<int>(Hand::kRefusalSeconds * 60) + 2);
  EXPECT_FALSE(hand.refusalNote->activeInHierarchy());
}

TEST_F(BattleSceneTest, ANewcomersFirstBattleGivesTheDragLessonBeforeAnyHint) {
  // Zero marks the hint as not yet seen, so the chest can raise it in this battle.
  store_.setInt(HintBoard::storeKey(HintId::Chest), 0);
  context().profile().incPlayCount();  // the first run
  open();
  ASSERT_TRUE(manager->lessonPending());
  auto* board = engine.findBehaviour<HintBoard>();
  ASSERT_NE(board, nullptr) << "the chest on the field asked for its hint";
  EXPECT_FALSE(board->isShown()) << "not before the lesson";
  // Waits at most 900 frames, which is 15 seconds, and not at all if the first enemy already
  // entered during open(). The assertion after the loop tells an entry from a timeout.
  for (int i = 0; i < 900 && manager->spawnCount == 0; ++i) engine.stepFrames(1);
  ASSERT_EQ(manager->spawnCount, 1);
  EXPECT_TRUE(manager->isPaused) << "the first enemy opens the tutorial's talk";
  engine.stepFrames(30);
  EXPECT_FALSE(board->isShown()) << "nor over the lesson";
  // Called directly, so the test need not tap through the talk's lines. It ends the pause and the
  // lesson together, and the waiting hint can follow on the next frame.
  manager->resumeFromTalk();  // what the talk's end does
  engine.stepFrames(1);
  EXPECT_FALSE(manager->lessonPending());
  ASSERT_TRUE(board->isShown());
  EXPECT_EQ(board->shown(), HintId::Chest);
}

TEST_F(BattleSceneTest, TheRewardPanelsFirstFrameIsLaidOut) {
  // No frame is stepped between stageClear() and the checks below. A panel that filled itself in
  // on its next update would fail here, as it would be drawn empty once.
  open();
  // The battle is won in a frame's update; the panel is drawn at the end of that same frame.
  manager->stageClear();
  auto* panel = engine.findBehaviour<ResultPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->gameObject().activeInHierarchy());
  // Without this check an empty offer list would skip the loop below and pass unnoticed.
  EXPECT_FALSE(panel->cardOffers.empty()) << "the offers are drawn";
  // Tiles and offers share an index: tile i has to show the sprite of offer i.
  for (size_t i = 0; i < panel->cardOffers.size(); ++i) {
    auto* tile = panel->selectablePanel[i]->getBehaviour<SelectablePanel>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->sprite(), panel->cardOffers[i]->sprite) << "tile " << i;
  }
  EXPECT_FALSE(panel->confirmButton->getBehaviour<engine::ui::Button>()->interactable)
      << "Take waits for a choice";
  EXPECT_NE(panel->clearTextObj->getBehaviour<engine::ui::Text>()->getText(), "");
}

TEST_F(BattleSceneTest, TheLastEnemysEntryExplainsOnceHowTheStageEnds) {
  store_.setInt(HintBoard::storeKey(HintId::LastEnemy), 0);
  open();
  EXPECT_FALSE(manager->lessonPending()) << "a played profile has no lesson";
  // Gives no value both when there is no board and when the board is hidden. The board is looked
  // up on each call, since it may appear only after the battle has started.
  auto shownHint = [this] {
    auto* board = engine.findBehaviour<HintBoard>();
    return board && board->isShown() ? std::optional<HintId>(board->shown()) : std::nullopt;
  };
  // The check comes before the step, so every frame up to the last entry is covered. The limit of
  // 3600 frames, one minute of play, keeps a stalled stage from hanging the test.
  for (int i = 0; i < 60 * 60 && manager->spawnCount < manager->enemyTotal; ++i) {
    EXPECT_FALSE(shownHint().has_value()) << "entry " << manager->spawnCount;
    engine.stepFrames(1);
  }
  ASSERT_EQ(manager->spawnCount, manager->enemyTotal);
  engine.stepFrames(1);
  EXPECT_EQ(shownHint(), HintId::LastEnemy);
  EXPECT_EQ(HintBoard::words(HintId::LastEnemy).body[1],
            "The stage is won when its last enemy\nfalls. The chest leaves soon after.");
}

TEST_F(BattleSceneTest, RangeMagicShowsItsCircleOnlyWhileDragged) {
  // With nothing but Hammer1 in the deck, any slot holds a range card, whatever the shuffle.
  context().run.setDeck({CardId::Hammer1, CardId::Hammer1, CardId::Hammer1});
  open();
  manager->isPaused = true;
  hero->energy = 10;
  engine::GameObject* circle = &view->rangeCircle;
  const Vec2 from = slotCentre(1);
  input->press(from);
  engine.stepFrames(1);
  input->move(from + Vec2{0, 300});
  engine.stepFrames(1);
  input->move(Vec2{640, 1200});
  engine.stepFrames(1);
  EXPECT_TRUE(circle->activeSelf());
  // The card rides above the finger, clear of the circle it shows round the finger.
  const Vec2 finger = field_view::worldToScreen(engine, circle->position());
  EXPECT_NEAR(finger.x, 640, 1);
  EXPECT_NEAR(finger.y, 1200, 1);
  const engine::Rect card =
      deck->handScripts[1]->gameObject().getBehaviour<engine::ui::RectTransform>()->screenRect();
  // Screen rectangles count up from the bottom, so y is the card's lower edge.
  EXPECT_GT(card.y, 1200) << "the card's lower edge is above the finger";
  input->release(Vec2{640, 1200});
  engine.stepFrames(1);
  EXPECT_FALSE(circle->activeSelf());
  EXPECT_EQ(engine.findBehaviours<Magic>().size(), 1u);
}

TEST_F(BattleSceneTest, PleatedTrousersShowTheFourthSlot) {
  // The treasure has to be owned before the scene loads, as the number of slots is checked right
  // after open().
  context().run.addTreasure(TreasureId::PleatedTrousers);
  open();
  EXPECT_EQ(deck->handScripts.size(), 4u);
  EXPECT_TRUE(deck->fourthHandPanel->activeInHierarchy());
}

// With nothing owned, only the treasure list (when opened) says so; the strip over the field
// stays blank, or its notice would sit in the middle of the battle.
TEST_F(BattleSceneTest, NoEmptyTreasureNoticeOverTheField) {
  open();
  // Hidden objects are skipped, because the closed treasure list may well carry the notice. Only
  // text visible over the field counts.
  for (auto* o : engine.objects()) {
    auto* text = o->getBehaviour<engine::ui::Text>();
    if (!text || !o->activeInHierarchy()) continue;
    EXPECT_NE(text->getText(), "No treasures yet") << o->name() << " is shown over the field";
  }
}

TEST_F(BattleSceneTest, ReadoutsShowTheRunAndTheEnergy) {
  open();
  // A missing object gives "?", so the comparison fails with a readable value instead of a null
  // access.
  auto text = [&](const char* name) {
    engine::GameObject* o = engine.find(name);
    return o ? o->getBehaviour<engine::ui::Text>()->text : std::string("?");
  };
  EXPECT_EQ(text("Stage"), "Stage 1");
  EXPECT_EQ(text("Hp"), "HP:70/70");
  EXPECT_EQ(text("Gold"), "100G");
  EXPECT_EQ(text("Deck"), "7");
  hero->decreaseHp(7, {}, false, false, false);
  context().run.earnGold(70);
  // The readout drops the fraction: 4.6 shows as 4, where rounding would give 5. The little energy
  // gained in two frames does not reach the next whole number.
  hero->energy = 4.6f;
  engine.stepFrames(2);
  EXPECT_EQ(text("Hp"), "HP:63/70");
  EXPECT_EQ(text("Gold"), "170G");
  EXPECT_EQ(view->energy.getBehaviour<engine::ui::Text>()->text, "4");
}

struct BackgroundCase {
  int stage;
  const char* shown;
};

class BattleBackground : public BattleSceneTest,
                         public ::testing::WithParamInterface<BackgroundCase> {};

// Loads the scene directly instead of through open(), so hero, deck and manager stay null in this
// test.
TEST_P(BattleBackground, OneBackgroundByStageRange) {
  while (context().run.stage() < GetParam().stage) context().run.nextStage();
  context().profile().setDoneSheepBattle(true);
  context().profile().setDoneOriginBattle(true);
  engine.loadSceneNow(scene_names::kBattleScene);
  engine.stepFrames(1);
  // The name is compared only for a background that is on, so the count is needed as well: it
  // catches no background at all, or two at once.
  int shown = 0;
  for (const char* name : {"bg.field1", "bg.field2", "bg.field3", "bg.universe"}) {
    engine::GameObject* o = engine.find(name);
    ASSERT_NE(o, nullptr);
    if (o->activeSelf()) {
      ++shown;
      EXPECT_STREQ(name, GetParam().shown);
    }
  }
  EXPECT_EQ(shown, 1);
}

// The pairs 20/21 and 32/33 sit on either side of a change of background. The stage number makes
// each test name unique, as in stage33.
INSTANTIATE_TEST_SUITE_P(
    Stages, BattleBackground,
    ::testing::Values(BackgroundCase{1, "bg.field1"}, BackgroundCase{10, "bg.field1"},
                      BackgroundCase{20, "bg.field2"}, BackgroundCase{21, "bg.field3"},
                      BackgroundCase{32, "bg.field3"}, BackgroundCase{33, "bg.universe"}),
    [](const auto& info) { return "stage" + std::to_string(info.param.stage); });

}  // namespace

namespace {

TEST_F(BattleSceneTest, FirstRunsTutorialStartsOnTheDialogueAtTheFirstEntry) {
  // A play count of one makes this the first run. The talk is already open when open() returns, so
  // no further frames are stepped.
  context().profile().incPlayCount();
  open();
  EXPECT_TRUE(manager->isPaused);
  auto* talk = engine.findBehaviour<TalkManager>();
  ASSERT_NE(talk, nullptr);
  EXPECT_FALSE(talk->sequenceLines.empty());
  EXPECT_EQ(manager->spawnCount, 1);
}

}  // namespace

namespace {

TEST_F(BattleSceneTest, HeroFallStopsTheMusicThenPlaysTheGameOverTrack) {
  context().profile().incPlayCount();
  context().profile().incPlayCount();  // a later run: the panel follows without a talk
  open();
  // Releases any hold left from the start of the battle, so the fall is noticed in the next
  // frames.
  manager->isPaused = false;
  auto* music = engine.findBehaviour<BGMManager>();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->audioSource, nullptr);
  EXPECT_TRUE(music->audioSource->isPlaying());
  // The HP is set on the run itself, not through a hit, so the battle has to notice the zero in
  // its own update.
  context().run.setHp(0);
  engine.stepFrames(2);
  EXPECT_TRUE(manager->isGameEnd);
  EXPECT_FALSE(music->audioSource->isPlaying());
  // Two seconds at half speed last four seconds of frames, 4 * 60 = 240, and four more allow for
  // the frames on which things start and end.
  engine.stepFrames(4 * 60 + 4);  // 2 s of game time at half speed
  EXPECT_TRUE(manager->gameoverPanel->activeInHierarchy());
  EXPECT_TRUE(music->audioSource->isPlaying());
  EXPECT_EQ(music->audioSource->clip().name(), music->gameOverBgm.name());
}

}  // namespace

namespace {

// Plays a whole first stage from `seed`: a card at a fixed spot whenever one is affordable.
// Returns every unit's card, position and HP at the end.
std::string replay(std::uint64_t seed) {
  // Store, context and engine are all local, so nothing from one replay can reach the next.
  engine::MemoryStore store;
  SaveData(store).init();
  GameContext context(testing_support::shippedCatalogs(), store, Language::English);
  context.run = RunState(context.treasures());
  // Seeded before the scene loads, so that draws made while the battle is being built come from
  // the seed too.
  context.random.seed(seed);
  engine::Engine engine;
  engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
  engine.addSystem(std::make_unique<engine::Input>());
  scenes::registerAll(engine, context);
  engine.loadSceneNow(scene_names::kBattleScene);
  for (int second = 0; second < 25; ++second) {
    engine.stepFrames(60);
    auto* deck = engine.findBehaviour<DeckControl>();
    // The slot and the spot depend only on the second: at second 7 it is slot 1 (7 % 3) at x = 0
    // (7 % 5 - 2).
    deck->playCard(second % 3, {static_cast<float>(second % 5) - 2, -1, 0});
  }
  std::string state;
  // Units are written in the order the engine returns them, so a change in that order counts as a
  // difference as well.
  for (auto* u : engine.findBehaviours<Unit>()) {
    const engine::Vec3 p = u->gameObject().position();
    state += std::to_string(static_cast<int>(u->cardId)) + "@" + std::to_string(p.x) + "," +
             std::to_string(p.y) + ":" + std::to_string(u->hp) + ";";
  }
  state += "hp" + std::to_string(context.run.hp());
  return state;
}

TEST(BattleReplay, ASeedReplaysTheSameBattle) {
  // Keeps the former log setting, which is put back at the end so that later tests log as before.
  const bool logging = engine::setLogToStderr(false);
  const std::string a = replay(99);
  const std::string b = replay(99);
  EXPECT_EQ(a, b);
  // Each unit adds a semicolon, so this fails if both replays ended with an empty field and
  // matched only for that reason.
  EXPECT_NE(a.find(';'), std::string::npos);
  engine::setLogToStderr(logging);
}

}  // namespace
