/*
 * Finds touch targets by walking the canvases from front to back and testing the object tree below
 * each. Hits are gathered with parents before children, so the last hit of a canvas is its front
 * one; raycastAll reverses them, and raycastFirst stops at the first canvas that has a hit.
 * Geometry is passed down during the descent, which avoids recomputing the parent chain for each
 * object.
 */
#include "engine/ui/raycast.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_graphic.h"

namespace engine::ui {
namespace {

/// Whether `object` holds a canvas: a look through the engine's few canvases, cheaper than a
/// type test of each behaviour of every object under a canvas.
bool holdsCanvas(const GameObject& object) {
  for (const auto* c : object.engine().listed(kindOf<Canvas>()))
    if (&c->gameObject() == &object) return true;
  return false;
}

// Appends the hits of `object` and its descendants to `out`. Only children are checked for being
// active and not pending destruction, so the caller must start from an object that is shown.
void collect(const GameObject& object, const NodeGeometry& geometry, Vec2 canvasPoint,
             Canvas* canvas, std::vector<RaycastResult>& out) {
  for (const auto& b : object.behaviours()) {
    auto* g = dynamic_cast<const UiGraphic*>(b.get());
    if (!g || !g->raycastTarget || !g->enabled()) continue;
    // The point is brought into the element's own space, so a rotated element is tested by its
    // true shape, not its bounding box.
    Vec2 local = geometry.toCanvas.inverse().apply(canvasPoint);
    if (geometry.local.contains(local)) {
      out.push_back({const_cast<GameObject*>(&object), canvas});
      // One hit per object, even when it carries several graphics.
      break;
    }
  }
  // Children are visited even when this object was missed, since they may reach outside its
  // rectangle.
  for (auto* child : object.children()) {
    if (!child->activeSelf() || child->destroyPending()) continue;
    if (holdsCanvas(*child)) continue;  // a nested canvas is its own root
    collect(*child, childGeometry(geometry, *child), canvasPoint, canvas, out);
  }
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> out;
  for (auto* listed : engine.listed(kindOf<Canvas>())) {
    auto* c = static_cast<Canvas*>(listed);
    if (c->gameObject().destroyPending()) continue;
    if (c->enabled() && c->gameObject().activeInHierarchy()) out.push_back(c);
  }
  // Stable, so canvases with equal sorting order keep the engine's listing order and the front one
  // stays the same from call to call.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<RaycastResult> raycastAll(const Engine& engine, Vec2 screen) {
  std::vector<RaycastResult> all;
  auto canvases = canvasesInDrawOrder(engine);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    std::vector<RaycastResult> hits;
    collect(c->gameObject(), canvasGeometry(*c), c->screenToCanvas(screen), c, hits);
    all.insert(all.end(), hits.rbegin(), hits.rend());
  }
  return all;
}

RaycastResult raycastFirst(const Engine& engine, Vec2 screen) {
  return raycastFirst(canvasesInDrawOrder(engine), screen);
}

RaycastResult raycastFirst(const std::vector<Canvas*>& canvases, Vec2 screen) {
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    std::vector<RaycastResult> hits;
    collect(c->gameObject(), canvasGeometry(*c), c->screenToCanvas(screen), c, hits);
    if (!hits.empty()) return hits.back();  // the last drawn of the front canvas
  }
  return {};
}

}  // namespace engine::ui
