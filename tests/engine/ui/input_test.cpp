/*
 * Drives taps, presses, drags and the back key through a UI scene and checks what reaches the
 * widgets. The fixture puts one button in the middle of a canvas and counts its clicks. The tests
 * call the input object, step the engine one frame, and look at counters, tints or event logs only
 * after that step. Screen points are in pixels with y growing upwards, so a negative canvas y lies
 * nearer the bottom.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include "engine/ui/back_key.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "support/ui_fixture.h"

using namespace engine::ui;

namespace {

class InputTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    canvas = &makeCanvas();
    auto& o = makeImage(*canvas, "Button", {0, 0}, {300, 150});  // screen 490..790 x 885..1035
    button = &o.addBehaviour<Button>();
    button->onClick.addListener([this] { ++clicks; });
    engine.stepFrames(1);
  }
  engine::GameObject* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(InputTest, TapOnAButtonClicksOnceAndIsSeenAsAPressAnywhere) {
  input->tap({640, 960});
  engine.stepFrames(1);
  EXPECT_EQ(clicks, 1);
  // The press shows for the frame that handled the tap and is gone after the next step. The click
  // count is read again there, so a tap that fired twice would be caught.
  EXPECT_TRUE(input->pressBegan());
  engine.stepFrames(1);
  EXPECT_FALSE(input->pressBegan());
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, PressOnTheButtonReleasedElsewhereDoesNotClick) {
  input->press({640, 960});
  engine.stepFrames(1);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(button->gameObject().getBehaviour<Image>()->stateTint, button->pressedTint);
  // This point is outside the button's 490..790 x 885..1035, so letting go must clear the pressed
  // state without counting a click.
  input->release({100, 100});
  engine.stepFrames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());
}

TEST_F(InputTest, ANonInteractableButtonShowsItAndIgnoresTaps) {
  button->interactable = false;
  engine.stepFrames(1);
  EXPECT_EQ(button->gameObject().getBehaviour<Image>()->stateTint, button->disabledTint);
  input->tap({640, 960});
  engine.stepFrames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, ACoverInFrontCatchesTheTap) {
  auto& top = makeCanvas(100);
  // The cover has no button or listener of its own. Lying in front at the tapped point is enough
  // to keep the tap from the button.
  makeImage(top, "Cover", {0, 0}, {1280, 1920});
  input->tap({640, 960});
  engine.stepFrames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, DragBeginsPastTheThresholdAndEndsWithADropInsteadOfAClick) {
  auto& card = makeImage(*canvas, "Card", {0, -600}, {200, 300});  // screen 540..740 x 210..510
  auto& trigger = card.addBehaviour<EventTrigger>();
  std::vector<std::string> log;
  trigger.pointerClick = [&](PointerEventData&) { log.emplace_back("click"); };
  trigger.beginDrag = [&](PointerEventData& e) {
    log.emplace_back("begin");
    EXPECT_EQ(e.pointerDrag.get(), &card);
  };
  trigger.drag = [&](PointerEventData& e) {
    log.push_back("drag " + std::to_string(int(e.position.y)));
  };
  trigger.endDrag = [&](PointerEventData&) { log.emplace_back("end"); };
  // The release point (640, 960) is inside the button, so the button's object needs a trigger of
  // its own to hear the drop.
  auto& drop = button->gameObject().addBehaviour<EventTrigger>();
  drop.drop = [&](PointerEventData& e) {
    // The name comes from what lies under the pointer, so the log shows that the drop found the
    // button and not the dragged card.
    log.push_back("drop on " + e.pointerCurrentRaycast->name());
  };
  input->press({640, 300});
  input->move({640, 305});  // within the threshold
  engine.stepFrames(1);
  EXPECT_TRUE(log.empty());
  // A jump of 395 pixels from the last move starts the drag. Begin and the first drag event both
  // arrive in that one step. The release then gives a last drag at its own position, followed by
  // the drop and the end.
  input->move({640, 700});
  engine.stepFrames(1);
  input->release({640, 960});
  engine.stepFrames(1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"begin", "drag 700", "drag 960", "drop on Button", "end"}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, BackGoesToTheMostRecentShownListener) {
  std::vector<std::string> got;
  auto& screenA = engine.createObject("A");
  auto& screenB = engine.createObject("B");
  input->addBackListener(screenA, [&] { got.emplace_back("A"); });
  int idB = input->addBackListener(screenB, [&] { got.emplace_back("B"); });
  input->back();
  engine.stepFrames(1);
  // Hiding B's object silences its listener without removing it, so back falls through to A. Later
  // B is shown again but its listener is removed by id, and A is still the one called.
  screenB.setActive(false);
  input->back();
  engine.stepFrames(1);
  screenB.setActive(true);
  input->removeBackListener(idB);
  input->back();
  engine.stepFrames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"B", "A", "A"}));
}

TEST_F(InputTest, BackPressesTheNewestShownCloseButton) {
  button->gameObject().addBehaviour<BackKey>();
  auto& dialog = makeImage(*canvas, "Dialog", {0, 0}, {600, 600});
  auto& close = makeImage(dialog, "Close", {200, 200}, {120, 120}).addBehaviour<Button>();
  int closed = 0;
  close.onClick.addListener([&] { ++closed; });
  close.gameObject().addBehaviour<BackKey>();
  engine.stepFrames(1);
  input->back();
  engine.stepFrames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(clicks, 0);
  dialog.setActive(false);  // the dialog closed: back reaches the screen below
  input->back();
  engine.stepFrames(1);
  EXPECT_EQ(clicks, 1);
  // With the dialog hidden the button is the one back would press, but a non-interactable button
  // must not click, so the count stays at 1.
  button->interactable = false;
  input->back();
  engine.stepFrames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
