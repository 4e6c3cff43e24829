// Touch handlers as plain functions, for elements that need no behaviour class of their own.
#pragma once

#include <functional>

#include "engine/ui/pointer_events.h"

namespace engine::ui {

// Implements every handler interface whichever functions are set; each override hands its event by
// reference to the matching function, so changes made there reach the sender's object.
class EventTrigger : public Behaviour,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public DragHandler,
                     public DropHandler {
 public:
  using Fn = std::function<void(PointerEventData&)>;
  // Each may stay empty, and its event is then ignored. FocusNavigator counts the element as
  // pressable only when pointerClick is set.
  Fn pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag, drop;

  void onPointerDown(PointerEventData& e) override { call(pointerDown, e); }
  void onPointerUp(PointerEventData& e) override { call(pointerUp, e); }
  void onPointerClick(PointerEventData& e) override { call(pointerClick, e); }
  void onBeginDrag(PointerEventData& e) override { call(beginDrag, e); }
  void onDrag(PointerEventData& e) override { call(drag, e); }
  void onEndDrag(PointerEventData& e) override { call(endDrag, e); }
  void onDrop(PointerEventData& e) override { call(drop, e); }

 private:
  static void call(const Fn& fn, PointerEventData& e) {
    // Invoking an empty std::function throws std::bad_function_call, hence the test.
    if (fn) fn(e);
  }
};

}  // namespace engine::ui
