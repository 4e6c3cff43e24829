/*
 * Maps the x/y world plane to screen pixels and back. Both directions start from pixelRect(),
 * which reads the screen size on each call, so a resize needs no update here. Cameras join the
 * engine's list when attached and leave it when destroyed, and main() searches that list.
 */
#include "engine/render/camera.h"

#include "engine/engine.h"
#include "engine/screen.h"

namespace engine {

Rect Camera::pixelRect() const {
  const Screen& s = Screen::of(engine());
  float w = static_cast<float>(s.width()), h = static_cast<float>(s.height());
  return {viewport.x * w, viewport.y * h, viewport.w * w, viewport.h * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.h > 0 ? r.w / r.h : 1;
}

Vec2 Camera::worldToScreen(Vec3 world) const {
  Rect r = pixelRect();
  Vec3 c = gameObject().position();
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  return {r.x + (world.x - c.x + halfW) / (2 * halfW) * r.w,
          r.y + (world.y - c.y + halfH) / (2 * halfH) * r.h};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
  Rect r = pixelRect();
  Vec3 c = gameObject().position();
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // A viewport without area would divide by zero, so the camera's own position is the answer.
  if (r.w <= 0 || r.h <= 0) return {c.x, c.y, 0};
  return {c.x - halfW + (screen.x - r.x) / r.w * 2 * halfW,
          c.y - halfH + (screen.y - r.y) / r.h * 2 * halfH, 0};
}

Camera* Camera::main(const Engine& engine) {
  for (auto* listed : engine.listed(kindOf<Camera>())) {
    auto* c = static_cast<Camera*>(listed);
    if (c->gameObject().destroyPending()) continue;
    if (c->enabled() && c->gameObject().activeInHierarchy()) return c;
  }
  return nullptr;
}

void Camera::onAttach() {
  registeredIn_ = &engine();
  registeredIn_->enlist(kindOf<Camera>(), *this);
}

Camera::~Camera() {
  // A camera that was never attached has a null registeredIn_ and nothing to delist.
  if (registeredIn_) registeredIn_->delist(kindOf<Camera>(), *this);
}

}  // namespace engine
