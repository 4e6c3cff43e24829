/*
 * Places a rectangle from anchors, pivot, sizeDelta and the object's local position, which doubles
 * as the anchored position. The offset setters rewrite size and position together so that the
 * opposite corner stays put, and stretch builds on them. placeIn turns the fields into geometry
 * for the layout code, while the screen methods go through the owning canvas and need one to have
 * an effect.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"

namespace engine::ui {

void RectTransform::setAnchoredPosition(Vec2 p) {
  // z is carried over, as anchoring concerns only x and y.
  Vec3 l = gameObject().localPosition();
  gameObject().setLocalPosition({p.x, p.y, l.z});
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  setOffsetMin({left, bottom});
  // Offsets grow right and up, so right and top insets are negative. Margins of 10 with a centred
  // pivot end as sizeDelta (-20, -20) at position (0, 0).
  setOffsetMax({-right, -top});
}

// offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = anchoredPosition + sizeDelta *
// (1 - pivot).
Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta * (Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMin(Vec2 v) {
  // Read before sizeDelta changes, because offsetMax is derived from it.
  Vec2 max = offsetMax();
  sizeDelta = max - v;
  setAnchoredPosition(v + sizeDelta * pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 min = offsetMin();
  sizeDelta = v - min;
  setAnchoredPosition(min + sizeDelta * pivot);
}

NodeGeometry RectTransform::placeIn(const NodeGeometry& parent, const Affine2& own) const {
  const Rect& p = parent.local;
  Vec2 psize = p.size();
  Vec2 size = (anchorMax - anchorMin) * psize + sizeDelta;
  // The pivot also picks the reference point between spread anchors. With a parent 200 wide from x
  // = 0, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the width is 180 and the origin 100, so the
  // element spans 10 to 190.
  Vec2 anchorPoint = p.min() + lerp(anchorMin, anchorMax, pivot) * psize;
  Vec2 origin = anchorPoint + anchoredPosition();
  Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return {parent.toCanvas * Affine2::translate(origin) * own, local};
}

Rect RectTransform::rect() const { return geometryOf(gameObject()).local; }

Rect RectTransform::screenRect() const {
  Canvas* c = canvasOf(gameObject());
  if (!c) return {};
  return screenBounds(*c, geometryOf(gameObject()));
}

void RectTransform::setScreenPosition(Vec2 screen) {
  Canvas* c = canvasOf(gameObject());
  if (!c || !gameObject().parent()) return;
  NodeGeometry parent = geometryOf(*gameObject().parent());
  Vec2 canvasPoint = c->screenToCanvas(screen);
  // Undoes the parent's map, so rotated or scaled parents are handled too.
  Vec2 local = parent.toCanvas.inverse().apply(canvasPoint);
  // local is in the parent's space; subtract this element's anchor point.
  Vec2 psize = parent.local.size();
  Vec2 anchorPoint = parent.local.min() + lerp(anchorMin, anchorMax, pivot) * psize;
  setAnchoredPosition(local - anchorPoint);
}

RectTransform& placeRect(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* rt = object.getBehaviour<RectTransform>();
  if (!rt) rt = &object.addBehaviour<RectTransform>();
  // Equal anchors cancel the parent's share of the size, leaving exactly `size`.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->sizeDelta = size;
  rt->setAnchoredPosition(position);
  return *rt;
}

RectTransform& fillRect(GameObject& object, float margin) {
  auto* rt = object.getBehaviour<RectTransform>();
  if (!rt) rt = &object.addBehaviour<RectTransform>();
  // Set before stretch, which uses the pivot to work out the position.
  rt->pivot = {0.5f, 0.5f};
  rt->stretch(margin, margin, margin, margin);
  return *rt;
}

}  // namespace engine::ui
