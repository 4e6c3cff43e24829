// Touch input: the platform layer (or a test) pushes presses, moves and releases in screen
// pixels (origin bottom-left); they are dispatched to the interface at the start of the next
// frame. The mouse is the single touch. "Back" (Escape, the phone's back key) goes to the most
// recent live listener.
//
// Controller and keyboard play arrive as navigation inputs (directions, press, back, hand
// slots) and a stick vector; the game sees these, never the devices.
#pragma once

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

/// One controller or keyboard step of navigation.
enum class NavInput { Up, Down, Left, Right, Press, Back, Slot1, Slot2, Slot3, Slot4 };

class Input : public System {
 public:
  /// Screen pixels the pointer must move after a press before a drag begins.
  float dragThreshold = 10;

  // Pushed between frames.
  void press(Vec2 screen);
  void move(Vec2 screen);
  /// Releases where the pointer last was.
  void release();
  void release(Vec2 screen);
  /// A press and a release at one point in the same frame.
  void tap(Vec2 screen);
  /// The back key (Escape on the desktop).
  void back();
  /// A controller or keyboard input; Back is the same as back().
  void navigate(NavInput in);
  /// A tap the focus cursor makes: dispatched like tap(), but it keeps the cursor shown.
  void navigationTap(Vec2 screen);
  /// The held direction of sticks, d-pads and arrow keys, length at most 1, +y up the screen.
  void setStick(Vec2 direction) { stick_ = direction; }
  /// The pause key (P on the desktop).
  void pauseKey();
  /// The window lost the focus or was minimised.
  void focusLost();

  // Read during the frame.
  /// True in the frame a press arrived, wherever it landed.
  bool pressBegan() const { return pressBegan_; }
  bool isPressed() const { return down_; }
  /// True in the frame the pause key arrived.
  bool pausePressed() const { return pausePressed_; }
  /// True in the frame after the window lost the focus or was minimised.
  bool focusWasLost() const { return focusLost_; }
  Vec2 position() const { return pointer_.position; }
  const ui::PointerEventData& pointer() const { return pointer_; }
  Vec2 stick() const { return stick_; }
  /// True from a navigation input until the next touch or mouse input: the focus cursor shows.
  bool navigating() const { return navigating_; }
  /// True in the frame a back arrived that no listener took (e.g. for a pause in battle).
  bool backUnhandled() const { return backUnhandled_; }

  /// Calls `fn` when back is pressed while it is the most recent listener whose owner lives
  /// and is shown. Returns an id for removeBackListener.
  int addBackListener(ObjectRef owner, std::function<void()> fn);
  void removeBackListener(int id);
  /// Calls `fn` with each navigation input while its owner lives and is shown, most recent
  /// first; the first that returns true takes the input. Returns an id for removeNavListener.
  int addNavListener(ObjectRef owner, std::function<bool(NavInput)> fn);
  void removeNavListener(int id);
  /// Gets the navigation inputs no listener took (the focus cursor), back excepted.
  void setNavFallback(std::function<void(NavInput)> fn) { navFallback_ = std::move(fn); }

  void beforeUpdate(Engine& engine) override;
  void beforeSceneUnload(Engine& engine) override;

 private:
  enum class Kind { Press, Move, Release, Back, Nav, Pause, FocusLost };
  struct Event {
    Kind kind;
    Vec2 position;
    NavInput nav = NavInput::Press;
    /// Made by the focus cursor: does not hide it.
    bool fromNavigation = false;
  };
  struct NavListener {
    int id;
    ObjectRef owner;
    std::function<bool(NavInput)> fn;
  };
  struct BackListener {
    int id;
    ObjectRef owner;
    std::function<void()> fn;
  };
  void dispatch(Engine& engine, const Event& e);
  void onPress(Engine& engine, Vec2 p);
  void onMove(Vec2 p);
  void onRelease(Engine& engine, Vec2 p);
  void onBack();
  void onNav(NavInput in);
  bool offerToListeners(NavInput in);

  std::vector<Event> queue_;
  std::vector<BackListener> backListeners_;
  std::vector<NavListener> navListeners_;
  std::function<void(NavInput)> navFallback_;
  int nextListenerId_ = 1;
  Vec2 stick_;
  bool navigating_ = false;
  bool backUnhandled_ = false;
  ui::PointerEventData pointer_;
  bool down_ = false;
  bool pressBegan_ = false;
  bool pausePressed_ = false;
  bool focusLost_ = false;
  bool eligibleForClick_ = false;
};

}  // namespace engine
