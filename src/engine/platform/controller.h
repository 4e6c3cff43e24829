// Game controllers and the playing keys: opens controllers at start and as they are plugged in,
// closes them when pulled, and turns their buttons, sticks and the arrow, Enter, Escape and
// number keys into the engine's navigation inputs and stick vector.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "engine/math.h"

namespace engine {
class Input;
}

namespace engine::platform {

class Controllers {
 public:
  /// How controllers are opened and closed; tests give fakes, so no device is needed.
  struct Devices {
    /// Opens the controller at a device index; nullptr when it cannot (not a controller).
    std::function<SDL_GameController*(int deviceIndex)> open;
    std::function<void(SDL_GameController*)> close;
    /// The instance id that later events of an opened controller carry.
    std::function<SDL_JoystickID(SDL_GameController*)> instanceId;
    /// Connected joysticks at start and whether each is a controller.
    std::function<int()> count;
    std::function<bool(int deviceIndex)> isController;
    /// Starts and stops SDL's controller subsystem with the set.
    bool startsSubsystem = false;
  };
  /// The real devices through SDL's game controller subsystem.
  static Devices sdlDevices();

  /// Starts the controller subsystem (for the SDL devices) and opens what is plugged in.
  explicit Controllers(Devices devices = sdlDevices());
  ~Controllers();
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;

  /// Handles a device, controller or playing-key event; false for any other event (and for
  /// keys it leaves to the window, such as F11).
  bool handle(const SDL_Event& event, Input& input);
  /// Controllers open now.
  int openCount() const { return static_cast<int>(open_.size()); }
  bool isOpen(SDL_JoystickID id) const { return open_.contains(id); }

  /// Stick deflection below this fraction is ignored (worn sticks rest off centre).
  static constexpr float kDeadZone = 0.25f;
  /// A stick pushed past this fraction steps once through menus, like a d-pad press.
  static constexpr float kStepThreshold = 0.6f;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    Vec2 stick;
    // Held d-pad directions and the last menu step the stick made on each axis (-1, 0, 1).
    int padX = 0, padY = 0;
    int stepX = 0, stepY = 0;
  };
  void add(int deviceIndex);
  void remove(SDL_JoystickID id, Input& input);
  void button(const SDL_ControllerButtonEvent& e, bool down, Input& input);
  void axis(const SDL_ControllerAxisEvent& e, Input& input);
  bool key(const SDL_KeyboardEvent& e, bool down, Input& input);
  void updateStick(Input& input) const;

  Devices devices_;
  bool subsystem_ = false;
  std::map<SDL_JoystickID, Pad> open_;
  // Arrow keys held: left, right, down, up.
  bool keys_[4] = {false, false, false, false};
};

}  // namespace engine::platform
