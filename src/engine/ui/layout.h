// Where interface elements are: each element's rectangle and its map into canvas space.
#pragma once

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/affine.h"

namespace engine::ui {

class Canvas;

/// An element's rectangle in its own space and the map from that space to canvas units.
struct NodeGeometry {
  Affine2 toCanvas;
  Rect local;
};

/// An element that places its own rectangle in its parent's (a RectTransform). Objects under a
/// canvas without one fill their parent's rectangle.
class RectPlacement {
 public:
  /// The element's geometry inside `parent`, where `own` is its rotation and scale.
  virtual NodeGeometry placeIn(const NodeGeometry& parent, const Affine2& own) const = 0;

 protected:
  ~RectPlacement() = default;
};

/// The canvas an object belongs to (itself or its nearest ancestor), or nullptr.
Canvas* canvasOf(const GameObject& object);
/// The canvas's own geometry: its full rectangle at the origin.
NodeGeometry canvasGeometry(const Canvas& canvas);
/// A child's geometry from its parent's.
NodeGeometry childGeometry(const NodeGeometry& parent, const GameObject& child);
/// An object's geometry, computed up its parent chain (identity outside any canvas).
NodeGeometry geometryOf(const GameObject& object);
/// The screen-space bounding rectangle of a local rectangle under `toCanvas` of `canvas`.
Rect screenBounds(const Canvas& canvas, const NodeGeometry& geometry);
/// The map from an element's own space to screen pixels.
Affine2 toScreen(const Canvas& canvas, const NodeGeometry& geometry);

/// A screen point (pixels, origin bottom-left) in the own space of interface element `object`
/// (the pivot at the origin, canvas units); e.g. where a drag is over a panel.
Vec2 screenToLocal(const GameObject& object, Vec2 screen);
/// A point of `object`'s own space on the screen.
Vec2 localToScreen(const GameObject& object, Vec2 local);

}  // namespace engine::ui
