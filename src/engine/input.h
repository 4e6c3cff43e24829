// Touch input: the platform layer (or a test) pushes presses, moves and releases in screen
// pixels (origin bottom-left); they are dispatched to the interface at the start of the next
// frame. The mouse is the single touch. "Back" (Escape, the phone's back key) goes to the most
// recent live listener.
#pragma once

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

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
  /// The pause key (P on the desktop).
  void pauseKey();
  /// The window lost the focus or was minimised.
  void focusLost();

  // Read during the frame.
  /// True in the frame a press arrived, wherever it landed.
  bool pressBegan() const { return pressBegan_; }
  /// True in the frame a release arrived.
  bool pressEnded() const { return pressEnded_; }
  bool isPressed() const { return down_; }
  /// True in the frame the pause key arrived.
  bool pausePressed() const { return pausePressed_; }
  /// True in the frame after the window lost the focus or was minimised.
  bool focusWasLost() const { return focusLost_; }
  Vec2 position() const { return pointer_.position; }
  const ui::PointerEventData& pointer() const { return pointer_; }

  /// Calls `fn` when back is pressed while it is the most recent listener whose owner lives
  /// and is shown. Returns an id for removeBackListener.
  int addBackListener(ObjectRef owner, std::function<void()> fn);
  void removeBackListener(int id);

  void beforeUpdate(Engine& engine) override;
  void beforeSceneUnload(Engine& engine) override;

 private:
  enum class Kind { Press, Move, Release, Back, Pause, FocusLost };
  struct Event {
    Kind kind;
    Vec2 position;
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

  std::vector<Event> queue_;
  std::vector<BackListener> backListeners_;
  int nextBackId_ = 1;
  ui::PointerEventData pointer_;
  bool down_ = false;
  bool pressBegan_ = false;
  bool pressEnded_ = false;
  bool pausePressed_ = false;
  bool focusLost_ = false;
  bool eligibleForClick_ = false;
};

}  // namespace engine
