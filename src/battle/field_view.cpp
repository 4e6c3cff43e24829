/*
 * Converts between world, screen and canvas points for the battle. Every conversion starts from
 * mainCamera, which uses the CameraCache system if install() added it and searches directly
 * otherwise; without a camera the fixed origin and scale take over. worldToCanvas builds on
 * worldToScreen and then lets the canvas convert the screen point.
 */
#include "battle/field_view.h"

#include <memory>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace field_view {

namespace {

// The scene's camera, looked up once a frame instead of at every mark.
class CameraCache : public engine::System {
 public:
  void beforeSceneUnload(engine::Engine&) override {
    camera_ = nullptr;
    cameraRef_ = {};
    // No frame has this number, so the next call searches again even within the frame of the
    // unload.
    frame_ = -1;
  }
  engine::Camera* camera(const engine::Engine& engine) {
    // A live camera stays in use; without one, look again at most once a frame.
    if (cameraRef_ && cameraRef_->activeInHierarchy()) return camera_;
    if (frame_ != engine.time().frameCount) refresh(engine);
    return cameraRef_ ? camera_ : nullptr;
  }
  engine::ui::Canvas* canvas(const engine::GameObject& object) { return canvas_.of(object); }

 private:
  void refresh(const engine::Engine& engine) {
    camera_ = engine::Camera::main(engine);
    cameraRef_ = camera_ ? engine::ObjectRef(camera_->gameObject()) : engine::ObjectRef();
    // Stamped even when no camera was found: after a failed search in frame 100, later calls in
    // that frame return nullptr at once and frame 101 searches again.
    frame_ = engine.time().frameCount;
  }
  engine::Camera* camera_ = nullptr;
  engine::ObjectRef cameraRef_;
  engine::CachedBehaviour<engine::ui::Canvas> canvas_;
  long frame_ = -1;
};

engine::Camera* mainCamera(const engine::Engine& engine) {
  if (auto* cache = engine.getSystem<CameraCache>()) return cache->camera(engine);
  return engine::Camera::main(engine);
}

// Without a camera: world (0, 0) at screen (640, 1000), 100 pixels per world unit.
constexpr engine::Vec2 kOrigin{640, 1000};
constexpr float kPixelsPerUnit = 100;
}  // namespace

void install(engine::Engine& engine) {
  if (!engine.getSystem<CameraCache>()) engine.addSystem(std::make_unique<CameraCache>());
}

engine::Vec2 worldToScreen(const engine::Engine& engine, engine::Vec3 world) {
  if (auto* cam = mainCamera(engine)) return cam->worldToScreen(world);
  // World (1.5, -2) lands at screen (790, 800); screenToWorld undoes this by subtracting the
  // origin before dividing.
  return kOrigin + engine::Vec2{world.x, world.y} * kPixelsPerUnit;
}

engine::Vec3 screenToWorld(const engine::Engine& engine, engine::Vec2 screen) {
  if (auto* cam = mainCamera(engine)) {
    engine::Vec3 w = cam->screenToWorld(screen);
    // The camera's own z is dropped so that results lie on the battlefield plane, as in the fixed
    // mapping.
    return {w.x, w.y, 0};
  }
  const engine::Vec2 w = (screen - kOrigin) / kPixelsPerUnit;
  return {w.x, w.y, 0};
}

engine::Vec2 worldToCanvas(const engine::GameObject& canvasObject, engine::Vec3 world) {
  const engine::Engine& engine = canvasObject.engine();
  const engine::Vec2 screen = worldToScreen(engine, world);
  auto* cache = engine.getSystem<CameraCache>();
  if (auto* canvas =
          cache ? cache->canvas(canvasObject) : canvasObject.getBehaviour<engine::ui::Canvas>()) {
    return canvas->screenToCanvas(screen);
  }
  // An object without a Canvas gets the screen point back unconverted.
  return screen;
}

}  // namespace field_view
