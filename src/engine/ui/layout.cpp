/*
 * Computes where elements lie by composing maps down the object tree: a canvas supplies the root
 * rectangle, and a child's geometry is built from its parent's. geometryOf recurses upward and
 * stores nothing, so code that already descends the tree should hand childGeometry the parent
 * result instead. Screen conversions put the canvas scale factor on top of that map.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace engine::ui {

Canvas* canvasOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (auto* c = o->getBehaviour<Canvas>()) return c;
  }
  return nullptr;
}

NodeGeometry canvasGeometry(const Canvas& canvas) {
  Vec2 size = canvas.size();
  return {Affine2{}, Rect{0, 0, size.x, size.y}};
}

NodeGeometry childGeometry(const NodeGeometry& parent, const GameObject& child) {
  const Rect& p = parent.local;
  Vec3 scale = child.localScale();
  // The rightmost factor acts on a point first, so an element is scaled along its own axes and
  // then turned.
  Affine2 own = Affine2::rotate(child.localRotation()) * Affine2::scale({scale.x, scale.y});
  if (auto* placement = child.getBehaviour<RectPlacement>()) return placement->placeIn(parent, own);
  // A plain object: the parent's rectangle, moved by its local position.
  Vec2 c = p.center();
  // Puts the element's origin at the parent's centre plus the offset: in a parent {0, 0, 200,
  // 100}, local position (10, 0) gives (110, 50).
  Affine2 m = Affine2::translate(c + child.localPosition().xy()) * own;
  Rect local{-p.w / 2, -p.h / 2, p.w, p.h};
  return {parent.toCanvas * m, local};
}

NodeGeometry geometryOf(const GameObject& object) {
  // Tested before the parent, so a nested canvas starts afresh and its ancestors' transforms don't
  // count.
  if (auto* c = object.getBehaviour<Canvas>()) return canvasGeometry(*c);
  if (!object.parent()) return {};
  return childGeometry(geometryOf(*object.parent()), object);
}

Affine2 toScreen(const Canvas& canvas, const NodeGeometry& g) {
  float k = canvas.scaleFactor();
  return Affine2::scale({k, k}) * g.toCanvas;
}

Vec2 screenToLocal(const GameObject& object, Vec2 screen) {
  Canvas* c = canvasOf(object);
  if (!c) return screen;
  return toScreen(*c, geometryOf(object)).inverse().apply(screen);
}

Vec2 localToScreen(const GameObject& object, Vec2 local) {
  Canvas* c = canvasOf(object);
  if (!c) return local;
  return toScreen(*c, geometryOf(object)).apply(local);
}

Rect screenBounds(const Canvas& canvas, const NodeGeometry& g) {
  Affine2 m = toScreen(canvas, g);
  const Rect& r = g.local;
  // Rotation can make any corner the outermost, so all four are mapped: a 2 x 2 square turned 45
  // degrees needs bounds about 2.83 wide at scale 1.
  Vec2 pts[4] = {m.apply(r.min()), m.apply({r.x + r.w, r.y}), m.apply(r.max()),
                 m.apply({r.x, r.y + r.h})};
  Vec2 lo = pts[0], hi = pts[0];
  for (auto& q : pts) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine::ui
