// The rectangle of an interface element, placed in its parent's rectangle by anchors and a pivot.
//
// Anchors are fractions of the parent's rectangle (0 to 1); the pivot is a fraction of the
// element's own rectangle. The anchored position (the pivot's offset from its anchor point, in
// canvas units) is the object's local position, so local-move tweens move elements. An element's
// size is (anchorMax - anchorMin) x the parent's size + sizeDelta. Objects under a canvas that
// carry no RectTransform fill their parent's rectangle, offset by their local position.
#pragma once

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/layout.h"

namespace engine::ui {

class RectTransform : public Behaviour, public RectPlacement {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const { return gameObject().localPosition().xy(); }
  void setAnchoredPosition(Vec2 p);
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  /// Fills the parent, inset by the given margins (canvas units).
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  /// Offsets of the lower-left and upper-right corners from their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  /// The element's rectangle in its own space (the pivot at the origin), canvas units.
  Rect rect() const;
  /// The element's bounding rectangle on the screen, in pixels.
  Rect screenRect() const;
  /// Places the pivot at a screen point (keeps anchors and size).
  void setScreenPosition(Vec2 screen);

  NodeGeometry placeIn(const NodeGeometry& parent, const Affine2& own) const override;
};

/// Fixed-size rectangle helper: anchors and pivot at `anchor`, size `size`, at `position`.
RectTransform& placeRect(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size);
/// A rectangle that fills its parent with the given margins.
RectTransform& fillRect(GameObject& object, float margin = 0);

}  // namespace engine::ui
