// Where battlefield positions lie on the battle canvas and on the screen. Through the scene's
// camera when there is one, so interface marks (HP bars, damage numbers, the drop point) and
// units line up; a fixed mapping otherwise (headless tests without a camera).
#pragma once

#include "engine/math.h"
#include "engine/object.h"

namespace field_view {
/// Keeps the camera looked up once a frame instead of at every call (call while building a
/// scene: systems must not be added from inside a frame's system steps).
void install(engine::Engine& engine);
/// Canvas point (canvas units, origin bottom-left) of a world position.
engine::Vec2 worldToCanvas(const engine::GameObject& canvasObject, engine::Vec3 world);
/// World point (z 0) under a screen point (pixels, origin bottom-left).
engine::Vec3 screenToWorld(const engine::Engine& engine, engine::Vec2 screen);
/// Screen point of a world position.
engine::Vec2 worldToScreen(const engine::Engine& engine, engine::Vec3 world);
}  // namespace field_view
