#include "battle/card_cursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "battle/battle_game_manager.h"
#include "battle/deck_control.h"
#include "battle/field_view.h"
#include "battle/hand.h"
#include "battle/hud/battle_feedback.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/card_catalog.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/rect_transform.h"
#include "scenes/battle_scene.h"
#include "scenes/scenes.h"
#include "support/game_fixture.h"

namespace {

using engine::NavInput;
using engine::Vec3;

// The battle scene as the game builds it, played with navigation inputs only.
class CardCursorTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    context().profile().init();
    engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
    input = &engine.addSystem(std::make_unique<engine::Input>());
    focus = &engine.addSystem(std::make_unique<engine::ui::FocusNavigator>(engine));
    scenes::registerAll(engine, context());
    engine.registerScene(scene_names::kBattleScene, [this](engine::Engine& e) {
      view.emplace(scenes::buildBattleSceneView(e, context()));
    });
    context().run.setDeck({CardId::Dog1, CardId::Dog1, CardId::Dog1, CardId::Dog1});
    engine.loadSceneNow(scene_names::kBattleScene);
    engine.stepFrames(130);  // the fade cover lifts after 2 s
    ASSERT_TRUE(view.has_value());
    hero = &view->hero;
    deck = &view->deck;
    view->manager.isPaused = true;  // no enemies meanwhile
    cursor = deck->gameObject().getBehaviour<CardCursor>();
    ASSERT_NE(cursor, nullptr);
  }
  void nav(NavInput in) {
    input->navigate(in);
    engine.stepFrames(1);
  }
  int friendlyUnits() {
    int n = 0;
    for (auto* u : engine.findBehaviours<Unit>()) n += u->isFriend && u != hero ? 1 : 0;
    return n;
  }
  bool markerShown() { return cursor->marker && cursor->marker->activeSelf(); }

  engine::Engine engine;
  std::optional<scenes::BattleSceneView> view;
  engine::Input* input = nullptr;
  engine::ui::FocusNavigator* focus = nullptr;
  PlayerUnit* hero = nullptr;
  DeckControl* deck = nullptr;
  CardCursor* cursor = nullptr;
};

TEST_F(CardCursorTest, NumberKeyChoosesAndEnterPlaysAtTheMarker) {
  hero->energy = 10;
  // Slot keys count from 1 and hand indices from 0, so Slot2 chooses index 1.
  nav(NavInput::Slot2);
  EXPECT_EQ(cursor->chosen(), 1);
  EXPECT_TRUE(markerShown());
  EXPECT_EQ(focus->focused(), &deck->handScripts[1]->gameObject()) << "the chosen card is marked";
  // Held right for half a second of real time: a steady speed at every game speed.
  for (float gameSpeed : {1.f, 2.f}) {
    engine.time().gameSpeed = gameSpeed;
    const Vec3 from = cursor->target();
    input->setStick({0.5f, 0});
    engine.stepFrames(30);
    input->setStick({});
    // Half a stick for 30 frames, 0.5 s, moves the marker speed * 0.5 * 0.5. Were it moved by game
    // time, the second round would cover twice that.
    EXPECT_NEAR(cursor->target().x - from.x, cursor->speed * 0.25f, 0.05f) << gameSpeed;
    EXPECT_FLOAT_EQ(cursor->target().y, from.y);
  }
  engine.time().gameSpeed = 1;
  const Vec3 at = cursor->target();
  EXPECT_NEAR(cursor->marker->position().x, at.x, 1e-4f);

  nav(NavInput::Press);
  engine.stepFrames(1);
  const CardData* dog = context().cards().getCardData(CardId::Dog1);
  // The tolerance leaves room for the energy that refills during the frames stepped here.
  EXPECT_NEAR(hero->energy, 10 - static_cast<float>(dog->cost), 0.05f);
  ASSERT_EQ(friendlyUnits(), dog->unitNum);
  for (auto* u : engine.findBehaviours<Unit>()) {
    if (!u->isFriend || u == hero) continue;
    // A card may bring several units, spread slightly around the marker, hence the margin.
    EXPECT_NEAR(u->gameObject().position().x, at.x, 0.3f);
    EXPECT_NEAR(u->gameObject().position().y, at.y, 0.3f);
  }
  EXPECT_EQ(cursor->chosen(), -1);
  EXPECT_FALSE(markerShown());
}

TEST_F(CardCursorTest, WithTooLittleEnergyNothingIsPlayedAndBackCancelsTheChoiceOnly) {
  hero->energy = 0;
  // Stops the refill, so the energy stays at exactly 0 and the card cannot become affordable
  // during the test.
  hero->energyRateFactor = 0;
  nav(NavInput::Slot1);
  nav(NavInput::Press);
  engine.stepFrames(1);
  EXPECT_EQ(friendlyUnits(), 0);
  EXPECT_FLOAT_EQ(hero->energy, 0);
  EXPECT_EQ(cursor->chosen(), 0) << "the card stays chosen until the energy is there";
  // Back cancels the card and is not passed on; with no card chosen it is left to the battle,
  // whose pause button takes it.
  nav(NavInput::Back);
  EXPECT_EQ(cursor->chosen(), -1);
  // A back nobody used would be reported here and reach the pause button, so the cursor has to
  // consume the one that cancels.
  EXPECT_FALSE(input->backUnhandled());
  EXPECT_GT(engine.time().timeScale, 0) << "the cancelling back paused nothing";
  nav(NavInput::Back);
  engine.stepFrames(1);
  EXPECT_EQ(engine.time().timeScale, 0) << "the second back opened the pause";
  // A slot the hand does not have (three slots) chooses nothing.
  nav(NavInput::Slot4);
  EXPECT_EQ(cursor->chosen(), -1);
}

TEST_F(CardCursorTest, TheDPadWalksTheHandAndAPlays) {
  hero->energy = 10;
  nav(NavInput::Right);  // shows the cursor: on a card, the largest element
  engine::GameObject* first = focus->focused();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->getBehaviour<Hand>(), nullptr);
  // With three slots two steps reach the first from anywhere; the third shows that the focus stops
  // at the edge instead of wrapping round.
  nav(NavInput::Left);
  nav(NavInput::Left);
  nav(NavInput::Left);
  EXPECT_EQ(focus->focused(), &deck->handScripts[0]->gameObject());
  nav(NavInput::Right);
  EXPECT_EQ(focus->focused(), &deck->handScripts[1]->gameObject());
  // With no card chosen, a press chooses the focused one; the second press below plays it at the
  // marker.
  nav(NavInput::Press);
  EXPECT_EQ(cursor->chosen(), 1);
  // While a card is chosen the directions move the marker, not the focus.
  nav(NavInput::Right);
  EXPECT_EQ(focus->focused(), &deck->handScripts[1]->gameObject());
  nav(NavInput::Press);
  engine.stepFrames(1);
  EXPECT_GT(friendlyUnits(), 0);
}

TEST_F(CardCursorTest, TheMarkerStaysOnThePlayArea) {
  nav(NavInput::Slot1);
  input->setStick({-0.6f, 0.8f});
  engine.stepFrames(600);
  const auto* field = engine.find("DropField")->getBehaviour<engine::ui::RectTransform>();
  const engine::Rect r = field->screenRect();
  const Vec3 topLeft = field_view::screenToWorld(engine, {r.x, r.y + r.h});
  EXPECT_FLOAT_EQ(cursor->target().x, topLeft.x);
  EXPECT_FLOAT_EQ(cursor->target().y, topLeft.y);
}

TEST_F(CardCursorTest, APanelInFrontOrATouchEndsTheChoice) {
  nav(NavInput::Slot1);
  ASSERT_EQ(cursor->chosen(), 0);
  // Pointer movement alone, without a click, is enough to drop the choice.
  input->move({640, 900});
  engine.stepFrames(1);
  EXPECT_EQ(cursor->chosen(), -1) << "the mouse took over";
  // The game-over panel covers the hand: the number keys choose nothing under it.
  view->manager.gameoverPanel->setActive(true);
  // Gives the scene one frame with the panel open before the key arrives.
  engine.stepFrames(1);
  nav(NavInput::Slot1);
  EXPECT_EQ(cursor->chosen(), -1);
}

}  // namespace

namespace {

TEST_F(CardCursorTest, TheAimShowsTheSameReachCircleAndTargetRingsAsADrag) {
  int cost = 0;
  // An enemy in reach of the marker's starting point.
  nav(NavInput::Slot1);
  const Vec3 at = cursor->target();
  view->manager.summonUnit({at.x + 1, at.y + 1, 0}, CardId::Dog1, cost, false, false);
  engine.stepFrames(1);
  input->setStick({0.01f, 0});  // a nudge re-aims at the same place
  engine.stepFrames(1);
  input->setStick({});
  Hand& hand = *deck->handScripts[0].get();
  ASSERT_TRUE(hand.circleObject);
  engine::GameObject& circle = *hand.circleObject.get();
  EXPECT_TRUE(circle.activeSelf()) << "the card's reach circle";
  EXPECT_NEAR(circle.position().x, cursor->target().x, 1e-4f);
  EXPECT_NEAR(circle.position().y, cursor->target().y, 1e-4f);
  auto* marks = circle.getBehaviour<TargetMarks>();
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->marked().size(), 1u) << "a ring under the enemy the card would go for";
  nav(NavInput::Slot2);  // another card: the first lets go of its rings
  EXPECT_TRUE(circle.activeSelf()) << "one circle, now the second card's";
  nav(NavInput::Back);
  EXPECT_FALSE(circle.activeSelf());
  EXPECT_TRUE(marks->marked().empty());
}

}  // namespace
