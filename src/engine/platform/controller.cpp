#include "engine/platform/controller.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/log.h"

namespace engine::platform {
namespace {

// -1, 0 or 1 for a stick axis past the menu step, with a little hysteresis so a stick resting
// near the threshold does not step twice.
int stepOf(float value, int previous) {
  const float release = Controllers::kStepThreshold * 0.7f;
  if (value >= Controllers::kStepThreshold) return 1;
  if (value <= -Controllers::kStepThreshold) return -1;
  if (previous != 0 && value * static_cast<float>(previous) > release) return previous;
  return 0;
}

// The stick scaled so the dead zone reads 0 and full deflection 1.
Vec2 withDeadZone(Vec2 raw) {
  float length = raw.length();
  if (length < Controllers::kDeadZone) return {};
  float scaled = std::min(1.f, (length - Controllers::kDeadZone) / (1 - Controllers::kDeadZone));
  return raw * (scaled / length);
}

void stepInput(Input& input, int x, int y) {
  if (x < 0) input.navigate(NavInput::Left);
  if (x > 0) input.navigate(NavInput::Right);
  if (y > 0) input.navigate(NavInput::Up);
  if (y < 0) input.navigate(NavInput::Down);
}

}  // namespace

Controllers::Devices Controllers::sdlDevices() {
  Devices d;
  d.open = [](int index) { return SDL_GameControllerOpen(index); };
  d.close = SDL_GameControllerClose;
  d.instanceId = [](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  };
  d.count = [] { return SDL_NumJoysticks(); };
  d.isController = [](int index) { return SDL_IsGameController(index) == SDL_TRUE; };
  d.startsSubsystem = true;
  return d;
}

Controllers::Controllers(Devices devices) : devices_(std::move(devices)) {
  if (devices_.startsSubsystem) {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Playing without a controller is normal; the keyboard still works.
    if (!subsystem_) logWarning(std::string("no controller support: ") + SDL_GetError());
  }
  if (devices_.startsSubsystem && !subsystem_) return;
  // Those plugged in before start (SDL may also announce them as added; add() ignores repeats).
  const int n = devices_.count ? devices_.count() : 0;
  for (int i = 0; i < n; ++i) {
    if (!devices_.isController || devices_.isController(i)) add(i);
  }
}

Controllers::~Controllers() {
  for (auto& [id, pad] : open_) {
    if (devices_.close) devices_.close(pad.controller);
  }
  open_.clear();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Controllers::add(int deviceIndex) {
  if (!devices_.open) return;
  SDL_GameController* c = devices_.open(deviceIndex);
  if (!c) return;
  const SDL_JoystickID id = devices_.instanceId(c);
  if (open_.contains(id)) {
    // Already open: SDL counts opens, so give back the second one.
    if (devices_.close) devices_.close(c);
    return;
  }
  open_[id].controller = c;
}

void Controllers::remove(SDL_JoystickID id, Input& input) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  if (devices_.close) devices_.close(it->second.controller);
  open_.erase(it);
  updateStick(input);  // a pulled controller holds no direction
}

void Controllers::updateStick(Input& input) const {
  Vec2 sum{static_cast<float>(keys_[1]) - static_cast<float>(keys_[0]),
           static_cast<float>(keys_[3]) - static_cast<float>(keys_[2])};
  for (const auto& [id, pad] : open_) {
    sum = sum + pad.stick + Vec2{static_cast<float>(pad.padX), static_cast<float>(pad.padY)};
  }
  float length = sum.length();
  input.setStick(length > 1 ? sum / length : sum);
}

void Controllers::button(const SDL_ControllerButtonEvent& e, bool down, Input& input) {
  auto it = open_.find(e.which);
  if (it == open_.end()) return;
  Pad& pad = it->second;
  int dx = 0, dy = 0;
  switch (e.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      dx = -1;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      dx = 1;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      dy = 1;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      dy = -1;
      break;
    case SDL_CONTROLLER_BUTTON_A:
      if (down) input.navigate(NavInput::Press);
      return;
    case SDL_CONTROLLER_BUTTON_B:
      if (down) input.navigate(NavInput::Back);
      return;
    default:
      return;
  }
  if (dx != 0) pad.padX = down ? dx : (pad.padX == dx ? 0 : pad.padX);
  if (dy != 0) pad.padY = down ? dy : (pad.padY == dy ? 0 : pad.padY);
  if (down) stepInput(input, dx, dy);
  updateStick(input);
}

void Controllers::axis(const SDL_ControllerAxisEvent& e, Input& input) {
  auto it = open_.find(e.which);
  if (it == open_.end()) return;
  Pad& pad = it->second;
  // SDL's axes run -32768..32767 with +y down the stick; the engine's +y is up the screen.
  const float value = std::max(-1.f, static_cast<float>(e.value) / 32767.f);
  Vec2 raw = pad.stick;
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    raw.x = value;
  } else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    raw.y = -value;
  } else {
    return;
  }
  pad.stick = withDeadZone(raw);
  // The stick also steps through menus, once per push past the threshold.
  const bool horizontal = e.axis == SDL_CONTROLLER_AXIS_LEFTX;
  int& step = horizontal ? pad.stepX : pad.stepY;
  const int now = stepOf(horizontal ? raw.x : raw.y, step);
  if (now != 0 && now != step) stepInput(input, horizontal ? now : 0, horizontal ? 0 : now);
  step = now;
  updateStick(input);
}

bool Controllers::key(const SDL_KeyboardEvent& e, bool down, Input& input) {
  const SDL_Keycode k = e.keysym.sym;
  int arrow = -1;
  switch (k) {
    case SDLK_LEFT:
      arrow = 0;
      break;
    case SDLK_RIGHT:
      arrow = 1;
      break;
    case SDLK_DOWN:
      arrow = 2;
      break;
    case SDLK_UP:
      arrow = 3;
      break;
    default:
      break;
  }
  if (arrow >= 0) {
    keys_[arrow] = down;
    // Held arrows repeat their step through menus; the stick vector follows the held keys.
    if (down) {
      static constexpr NavInput kSteps[] = {NavInput::Left, NavInput::Right, NavInput::Down,
                                            NavInput::Up};
      input.navigate(kSteps[arrow]);
    }
    updateStick(input);
    return true;
  }
  NavInput in = NavInput::Press;
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      in = NavInput::Press;
      break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      in = NavInput::Back;
      break;
    case SDLK_1:
    case SDLK_KP_1:
      in = NavInput::Slot1;
      break;
    case SDLK_2:
    case SDLK_KP_2:
      in = NavInput::Slot2;
      break;
    case SDLK_3:
    case SDLK_KP_3:
      in = NavInput::Slot3;
      break;
    case SDLK_4:
    case SDLK_KP_4:
      in = NavInput::Slot4;
      break;
    default:
      return false;
  }
  // One step per stroke: a held Enter must not press the next focused button too.
  if (down && !e.repeat) input.navigate(in);
  return true;
}

bool Controllers::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      add(e.cdevice.which);  // a device index
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      remove(e.cdevice.which, input);  // an instance id
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      button(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN, input);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      axis(e.caxis, input);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return key(e.key, e.type == SDL_KEYDOWN, input);
    default:
      return false;
  }
}

}  // namespace engine::platform
