#include "engine/ui/focus_navigator.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/scene_names.h"
#include "engine/platform/controller.h"
#include "engine/screen.h"
#include "engine/ui/back_key.h"
#include "engine/ui/button.h"
#include "scenes/scenes.h"
#include "screens/title_menu.h"
#include "support/game_fixture.h"
#include "support/ui_fixture.h"

namespace {

using engine::NavInput;
using engine::ui::Button;
using engine::ui::FocusNavigator;

const char* nameOf(const engine::GameObject* o) { return o ? o->name().c_str() : "(none)"; }

// Five buttons (centres relative to the screen's): a wide one on top, a row of three below it, and
// one at the bottom left.
//   [     Top     ]
//   [A]   [B]   [C]
//   [D]
class FocusTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    focus = &engine.addSystem(std::make_unique<FocusNavigator>(engine));
    canvas = &makeCanvas();
    add("Top", {0, 500}, {900, 200});
    add("A", {-400, 0}, {200, 150});
    add("B", {0, 0}, {200, 150});
    add("C", {400, 0}, {200, 150});
    add("D", {-400, -500}, {200, 150});
    engine.stepFrames(1);
  }
  Button& add(const char* name, engine::Vec2 at, engine::Vec2 size) {
    auto& b = makeImage(*canvas, name, at, size).addBehaviour<Button>();
    b.onClick.addListener([this, name] { clicked += name; });
    return b;
  }
  Button& button(const char* name) { return *engine.find(name)->getBehaviour<Button>(); }
  std::string nav(std::initializer_list<NavInput> ins) {
    for (NavInput in : ins) {
      input->navigate(in);
      engine.stepFrames(1);
    }
    engine.stepFrames(1);  // a press taps in the next frame
    return nameOf(focus->focused());
  }
  FocusNavigator* focus = nullptr;
  engine::GameObject* canvas = nullptr;
  std::string clicked;
};

TEST_F(FocusTest, AppearsOnTheMainButtonAndWalksToTheNearestInEachDirection) {
  EXPECT_EQ(focus->focused(), nullptr);  // hidden until a navigation input
  EXPECT_EQ(nav({NavInput::Down}), "Top") << "the first input only shows the cursor";
  EXPECT_EQ(nav({NavInput::Down}), "B");  // straight below beats the nearer corner
  EXPECT_EQ(nav({NavInput::Left}), "A");
  EXPECT_EQ(nav({NavInput::Left}), "A");  // nothing further: it stays
  EXPECT_EQ(nav({NavInput::Down}), "D");
  EXPECT_EQ(nav({NavInput::Right}), "B");  // nearer than C, though both lie higher
  EXPECT_EQ(nav({NavInput::Up}), "Top");
  EXPECT_EQ(clicked, "");
  nav({NavInput::Down, NavInput::Press});
  EXPECT_EQ(clicked, "B");
  EXPECT_STREQ(nameOf(focus->focused()), "B") << "its own tap keeps the cursor";
}

TEST_F(FocusTest, PressObeysTheButtonsOwnRules) {
  nav({NavInput::Down, NavInput::Down});
  ASSERT_STREQ(nameOf(focus->focused()), "B");
  // A button turned off while focused: the cursor moves off it and a press does not reach it.
  button("B").interactable = false;
  EXPECT_EQ(nav({NavInput::Press}), "Top");
  EXPECT_EQ(clicked, "Top");
  clicked.clear();
  EXPECT_EQ(nav({NavInput::Down, NavInput::Right}), "C");
  EXPECT_EQ(nav({NavInput::Left}), "A") << "the turned-off button is skipped";
  EXPECT_EQ(clicked, "");
}

TEST_F(FocusTest, APanelInFrontKeepsTheCursorToItself) {
  nav({NavInput::Down, NavInput::Down});
  // A pop-up whose backdrop covers the screen, with one button of its own.
  auto& top = makeCanvas(10);
  makeImage(top, "Backdrop", {0, 0}, {1280, 1920});
  auto& ok = makeImage(top, "Ok", {0, -260}, {300, 150}).addBehaviour<Button>();
  ok.onClick.addListener([this] { clicked += "Ok"; });
  engine.stepFrames(1);
  ASSERT_EQ(focus->targets().size(), 1u);
  EXPECT_EQ(nav({NavInput::Up}), "Ok");
  nav({NavInput::Left, NavInput::Press});
  EXPECT_EQ(clicked, "Ok");
  top.setActive(false);
  engine.stepFrames(1);
  EXPECT_EQ(focus->targets().size(), 5u);
  EXPECT_STREQ(nameOf(focus->focused()), "Top");
}

TEST_F(FocusTest, TheMouseHidesTheCursorAndTheNextInputBringsItBack) {
  nav({NavInput::Down, NavInput::Down});
  ASSERT_STREQ(nameOf(focus->focused()), "B");
  auto* ring = engine.find("FocusRing");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeSelf());
  input->move({10, 10});
  engine.stepFrames(1);
  EXPECT_EQ(focus->focused(), nullptr);
  EXPECT_FALSE(ring->activeSelf());
  // Back where it was, without moving on.
  EXPECT_EQ(nav({NavInput::Right}), "B");
  EXPECT_TRUE(ring->activeSelf());
}

TEST_F(FocusTest, WithNothingToPressAPressIsATouchAnywhere) {
  // A pop-up that closes on any touch and has no button of its own.
  auto& top = makeCanvas(10);
  makeImage(top, "Detail", {0, 0}, {1280, 1920});
  engine.stepFrames(1);
  ASSERT_TRUE(focus->targets().empty());
  input->navigate(NavInput::Press);
  engine.stepFrames(2);
  EXPECT_TRUE(input->pressBegan());
  EXPECT_EQ(clicked, "");
}

TEST_F(FocusTest, BackPressesTheScreensBackButtonOrIsReportedUnused) {
  input->navigate(NavInput::Back);
  engine.stepFrames(1);
  EXPECT_TRUE(input->backUnhandled());
  engine.stepFrames(1);
  EXPECT_FALSE(input->backUnhandled());
  button("D").gameObject().addBehaviour<engine::ui::BackKey>();
  engine.stepFrames(1);
  input->navigate(NavInput::Back);
  engine.stepFrames(1);
  EXPECT_FALSE(input->backUnhandled());
  EXPECT_EQ(clicked, "D");
}

// The title screen with a controller: SDL events through the translation, the scene stepped
// headless.
class TitleFocusTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    context().profile().init();
    engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
    input = &engine.addSystem(std::make_unique<engine::Input>());
    focus = &engine.addSystem(std::make_unique<FocusNavigator>(engine));
    scenes::registerAll(engine, context());
    engine.loadSceneNow(scene_names::kTitleScene);
    engine.stepFrames(140);  // the fade cover has lifted
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 0;
    pads.handle(added, *input);
  }
  std::string pad(std::initializer_list<SDL_GameControllerButton> buttons) {
    for (auto b : buttons) {
      for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 7;
        e.cbutton.button = static_cast<Uint8>(b);
        pads.handle(e, *input);
      }
      engine.stepFrames(1);
    }
    engine.stepFrames(2);
    return nameOf(focus->focused());
  }
  static engine::platform::Controllers::Devices onePad() {
    static char handle = 0;
    engine::platform::Controllers::Devices d;
    d.open = [](int) { return reinterpret_cast<SDL_GameController*>(&handle); };
    d.close = [](SDL_GameController*) {};
    d.instanceId = [](SDL_GameController*) { return SDL_JoystickID{7}; };
    return d;
  }
  bool shown(const char* name) { return engine.find(name)->activeInHierarchy(); }

  engine::Engine engine;
  engine::Input* input = nullptr;
  FocusNavigator* focus = nullptr;
  engine::platform::Controllers pads{onePad()};
};

TEST_F(TitleFocusTest, WalksTheTitleButtonsAndPressesThemAsATapWould) {
  EXPECT_EQ(pad({SDL_CONTROLLER_BUTTON_DPAD_DOWN}), "Start");
  EXPECT_EQ(pad({SDL_CONTROLLER_BUTTON_DPAD_DOWN}), "PowerRelease");  // Resume is hidden
  EXPECT_EQ(pad({SDL_CONTROLLER_BUTTON_DPAD_DOWN}), "Social");
  EXPECT_EQ(pad({SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT}), "Ranking");
  EXPECT_EQ(pad({SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_UP}), "Start");

  // A on Start opens the mode choice, as a tap on it does; the cursor stays in that panel.
  EXPECT_EQ(pad({SDL_CONTROLLER_BUTTON_A}), "Start");
  EXPECT_TRUE(shown("ModeSelectPanel"));
  EXPECT_FALSE(shown("MainPanel"));
  for (auto* o : focus->targets()) {
    for (auto* p = o; p; p = p->parent()) EXPECT_NE(p->name(), "MainPanel");
  }
  EXPECT_STREQ(nameOf(focus->focused()->parent()), "ModeNormal");  // the largest now
  // B is the panel's back button.
  pad({SDL_CONTROLLER_BUTTON_B});
  EXPECT_TRUE(shown("MainPanel"));
  EXPECT_FALSE(shown("ModeSelectPanel"));
}

TEST_F(TitleFocusTest, APressReachesTheSameListenerAsATapOnce) {
  pad({SDL_CONTROLLER_BUTTON_DPAD_DOWN});
  ASSERT_STREQ(nameOf(focus->focused()), "Start");
  // The same press by a finger and by the pad reach the same listener once each.
  int clicks = 0;
  engine.find("Start")->getBehaviour<Button>()->onClick.addListener([&] { ++clicks; });
  pad({SDL_CONTROLLER_BUTTON_A});
  EXPECT_EQ(clicks, 1);
  pad({SDL_CONTROLLER_BUTTON_B});
  ASSERT_TRUE(shown("MainPanel"));
  input->tap(FocusNavigator::centreOf(*engine.find("Start")));
  engine.stepFrames(1);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
