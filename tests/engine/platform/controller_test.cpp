#include "engine/platform/controller.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"

namespace {

using engine::NavInput;
using engine::platform::Controllers;

// Stands in for the controllers: device index i opens as fake controller i with instance id
// 100 + i; the test sees every open and close.
struct FakePads {
  std::array<char, 8> handles{};
  int connected = 0;
  std::vector<int> opened, closed;

  int indexOf(SDL_GameController* c) const {
    return static_cast<int>(reinterpret_cast<const char*>(c) - handles.data());
  }
  Controllers::Devices devices() {
    Controllers::Devices d;
    d.open = [this](int i) {
      opened.push_back(i);
      return reinterpret_cast<SDL_GameController*>(&handles[static_cast<size_t>(i)]);
    };
    d.close = [this](SDL_GameController* c) { closed.push_back(indexOf(c)); };
    d.instanceId = [this](SDL_GameController* c) { return 100 + indexOf(c); };
    d.count = [this] { return connected; };
    d.isController = [](int i) { return i != 1; };  // index 1 is a joystick without a mapping
    return d;
  }
};

SDL_Event deviceEvent(Uint32 type, Sint32 which) {
  SDL_Event e{};
  e.type = type;
  e.cdevice.which = which;
  return e;
}

SDL_Event buttonEvent(SDL_JoystickID pad, Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = button;
  return e;
}

SDL_Event axisEvent(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// An engine whose navigation inputs are recorded as they are dispatched.
class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() {
    input = &engine.addSystem(std::make_unique<engine::Input>());
    input->setNavFallback([this](NavInput in) { got.push_back(in); });
    input->addBackListener(engine.createObject("Screen"),
                           [this] { got.push_back(NavInput::Back); });
  }
  std::vector<NavInput> feed(Controllers& c, const std::vector<SDL_Event>& events) {
    got.clear();
    for (const auto& e : events) c.handle(e, *input);
    engine.stepFrames(1);
    return got;
  }
  engine::Engine engine;
  engine::Input* input = nullptr;
  std::vector<NavInput> got;
  FakePads pads;
};

TEST_F(ControllerTest, OpensPluggedControllersAtStartAndFollowsHotPlug) {
  pads.connected = 3;
  Controllers c(pads.devices());
  EXPECT_EQ(pads.opened, (std::vector<int>{0, 2}));  // the unmapped joystick stays closed
  EXPECT_TRUE(c.isOpen(100));
  EXPECT_TRUE(c.isOpen(102));
  EXPECT_EQ(c.openCount(), 2);

  // SDL also announces the ones found at start: the second open is handed back at once.
  EXPECT_TRUE(c.handle(deviceEvent(SDL_CONTROLLERDEVICEADDED, 0), *input));
  EXPECT_EQ(c.openCount(), 2);
  EXPECT_EQ(pads.closed, (std::vector<int>{0}));

  c.handle(deviceEvent(SDL_CONTROLLERDEVICEADDED, 3), *input);
  EXPECT_TRUE(c.isOpen(103));
  // Removal names the instance id, not the device index.
  c.handle(deviceEvent(SDL_CONTROLLERDEVICEREMOVED, 100), *input);
  EXPECT_FALSE(c.isOpen(100));
  EXPECT_EQ(pads.closed, (std::vector<int>{0, 0}));
  c.handle(deviceEvent(SDL_CONTROLLERDEVICEREMOVED, 100), *input);  // twice: nothing more
  EXPECT_EQ(pads.closed.size(), 2u);
  // A pulled controller's buttons no longer count.
  EXPECT_TRUE(feed(c, {buttonEvent(100, SDL_CONTROLLER_BUTTON_A, true)}).empty());
  EXPECT_EQ(c.openCount(), 2);
}

TEST_F(ControllerTest, ClosesEveryOpenControllerWhenDone) {
  pads.connected = 1;
  {
    Controllers c(pads.devices());
    c.handle(deviceEvent(SDL_CONTROLLERDEVICEADDED, 4), *input);
  }
  EXPECT_EQ(pads.closed.size(), 2u);
}

TEST_F(ControllerTest, ButtonsAndKeysBecomeNavigation) {
  pads.connected = 1;
  Controllers c(pads.devices());
  struct Case {
    const char* name;
    SDL_Event event;
    std::vector<NavInput> expected;
  };
  const Case cases[] = {
      {"d-pad up", buttonEvent(100, SDL_CONTROLLER_BUTTON_DPAD_UP, true), {NavInput::Up}},
      {"d-pad left", buttonEvent(100, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), {NavInput::Left}},
      {"A", buttonEvent(100, SDL_CONTROLLER_BUTTON_A, true), {NavInput::Press}},
      {"A released", buttonEvent(100, SDL_CONTROLLER_BUTTON_A, false), {}},
      {"B", buttonEvent(100, SDL_CONTROLLER_BUTTON_B, true), {NavInput::Back}},
      {"down arrow", keyEvent(SDLK_DOWN, true), {NavInput::Down}},
      {"held right arrow repeats", keyEvent(SDLK_RIGHT, true, true), {NavInput::Right}},
      {"Enter", keyEvent(SDLK_RETURN, true), {NavInput::Press}},
      {"held Enter does not repeat", keyEvent(SDLK_RETURN, true, true), {}},
      {"Escape", keyEvent(SDLK_ESCAPE, true), {NavInput::Back}},
      {"3", keyEvent(SDLK_3, true), {NavInput::Slot3}},
      {"keypad 1", keyEvent(SDLK_KP_1, true), {NavInput::Slot1}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(feed(c, {k.event}), k.expected) << k.name;
  }
  // Keys it does not play with are left to the window (F11, letters).
  EXPECT_FALSE(c.handle(keyEvent(SDLK_F11, true), *input));
  EXPECT_FALSE(c.handle(keyEvent(SDLK_a, true), *input));
}

TEST_F(ControllerTest, StickAndHeldDirectionsMakeTheStickVector) {
  pads.connected = 1;
  Controllers c(pads.devices());
  // Inside the dead zone: no movement, no menu step.
  EXPECT_TRUE(feed(c, {axisEvent(100, SDL_CONTROLLER_AXIS_LEFTX, 6000)}).empty());
  EXPECT_EQ(input->stick(), engine::Vec2{});
  // Pushed up (SDL's -y): +y on the screen, and one menu step however long it is held.
  EXPECT_EQ(feed(c, {axisEvent(100, SDL_CONTROLLER_AXIS_LEFTY, -30000),
                     axisEvent(100, SDL_CONTROLLER_AXIS_LEFTY, -32768)}),
            (std::vector<NavInput>{NavInput::Up}));
  EXPECT_NEAR(input->stick().y, 1, 0.05f);
  EXPECT_NEAR(input->stick().x, 0, 1e-6f);
  // Let go and pushed again: a second step.
  EXPECT_TRUE(feed(c, {axisEvent(100, SDL_CONTROLLER_AXIS_LEFTY, 0)}).empty());
  EXPECT_EQ(input->stick(), engine::Vec2{});
  EXPECT_EQ(feed(c, {axisEvent(100, SDL_CONTROLLER_AXIS_LEFTY, -32768)}),
            (std::vector<NavInput>{NavInput::Up}));
  feed(c, {axisEvent(100, SDL_CONTROLLER_AXIS_LEFTY, 0)});

  // A held arrow key and d-pad add up, never past length 1; letting go stops them.
  feed(c, {keyEvent(SDLK_LEFT, true), buttonEvent(100, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)});
  EXPECT_NEAR(input->stick().x, -0.7071f, 1e-3f);
  EXPECT_NEAR(input->stick().y, -0.7071f, 1e-3f);
  feed(c, {keyEvent(SDLK_LEFT, false)});
  EXPECT_EQ(input->stick(), (engine::Vec2{0, -1}));
  // Pulling the controller out while its d-pad is held does not leave the marker drifting.
  c.handle(deviceEvent(SDL_CONTROLLERDEVICEREMOVED, 100), *input);
  EXPECT_EQ(input->stick(), engine::Vec2{});
}

}  // namespace
