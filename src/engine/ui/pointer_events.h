// Touch events of the interface and the handler interfaces a behaviour implements to get them.
// A handler sits on the touched element or one of its ancestors; the nearest one is called.
#pragma once

#include "engine/math.h"
#include "engine/object.h"

namespace engine::ui {

/// One touch (the mouse counts as the single touch), in screen pixels (origin bottom-left).
struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;
  /// Movement since the previous event.
  Vec2 delta;
  /// The element that took the press (its press or click handler), if any.
  ObjectRef pointerPress;
  /// The front-most element under the pointer now.
  ObjectRef pointerCurrentRaycast;
  /// The element being dragged, if any.
  ObjectRef pointerDrag;
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& event) = 0;
};

/// Press and release on the same element, without a drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& event) = 0;
};

/// A drag begins once the pointer moves past the drag threshold after a press.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onBeginDrag(PointerEventData&) {}
  virtual void onDrag(PointerEventData&) {}
  virtual void onEndDrag(PointerEventData&) {}
};

/// Called on the element under the pointer when a drag ends there.
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void onDrop(PointerEventData& event) = 0;
};

}  // namespace engine::ui
