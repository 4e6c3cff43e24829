#include "battle/field_view.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace field_view {

namespace {
// Without a camera: world (0, 0) at screen (640, 1000), 100 pixels per world unit.
constexpr engine::Vec2 kOrigin{640, 1000};
constexpr float kPixelsPerUnit = 100;
}  // namespace

engine::Vec2 worldToScreen(const engine::Engine& engine, engine::Vec3 world) {
  if (auto* cam = engine::Camera::main(engine)) return cam->worldToScreen(world);
  return kOrigin + engine::Vec2{world.x, world.y} * kPixelsPerUnit;
}

engine::Vec3 screenToWorld(const engine::Engine& engine, engine::Vec2 screen) {
  if (auto* cam = engine::Camera::main(engine)) {
    engine::Vec3 w = cam->screenToWorld(screen);
    return {w.x, w.y, 0};
  }
  const engine::Vec2 w = (screen - kOrigin) / kPixelsPerUnit;
  return {w.x, w.y, 0};
}

engine::Vec2 worldToCanvas(const engine::GameObject& canvasObject, engine::Vec3 world) {
  const engine::Vec2 screen = worldToScreen(canvasObject.engine(), world);
  if (auto* canvas = canvasObject.getBehaviour<engine::ui::Canvas>()) {
    return canvas->screenToCanvas(screen);
  }
  return screen;
}

}  // namespace field_view
