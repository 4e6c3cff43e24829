// The focus cursor for controller and keyboard play: it knows the elements a tap could press on
// the current screen (shown, interactable buttons that are front-most at their centre, so an
// open panel keeps the cursor to itself) and moves a highlight between them by direction.
// Press taps the focused element through the same click path a finger takes. The cursor shows
// after a navigation input and hides with the next touch or mouse input.
#pragma once

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/math.h"

namespace engine::ui {

/// An element the cursor can reach that a tap does not press (a card of the hand): pressing it
/// runs onPress.
class FocusTarget : public Behaviour {
 public:
  std::function<void()> onPress;
};

class FocusNavigator : public System {
 public:
  /// Takes the navigation inputs no listener took from the engine's Input (add it after Input).
  explicit FocusNavigator(Engine& engine);

  /// The focused element while the cursor shows, else nullptr.
  GameObject* focused() const;
  /// Focuses `target` and shows the cursor (a card chosen by its number key).
  void focus(GameObject& target);
  /// Every element the cursor can reach now, in drawing order.
  std::vector<GameObject*> targets() const;
  /// Whether the cursor can reach `object` now.
  bool reachable(const GameObject& object) const;
  /// The element's centre on the screen.
  static Vec2 centreOf(const GameObject& object);

  void afterUpdate(Engine& engine) override;
  void beforeSceneUnload(Engine& engine) override;

  /// Highlight colour and thickness (canvas units).
  Color ringColor = Color::hex(0xFFD54A);
  float ringWidth = 12;

 private:
  void handle(NavInput in);
  void move(Vec2 direction);
  /// Keeps the focus on a reachable element, choosing one when it has none.
  bool ensureFocus();
  void placeRing();

  Engine& engine_;
  ObjectRef focused_;
  ObjectRef ring_;
  bool shown_ = false;
};

}  // namespace engine::ui
