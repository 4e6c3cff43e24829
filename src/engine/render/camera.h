// A world camera: orthographic, looking down at the x/y plane from its object's position.
#pragma once

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Engine;

class Camera : public Behaviour {
 public:
  /// Half the visible world height, in world units.
  float orthographicSize = 9.6f;
  /// The part of the screen drawn into, as fractions (0 to 1) from the bottom-left corner.
  Rect viewport{0, 0, 1, 1};
  /// Colour behind the world inside the viewport.
  Color background = Color::hex(0x101820);

  /// Width over height of the viewport on the screen.
  float aspect() const;
  /// The viewport in screen pixels (origin bottom-left).
  Rect pixelRect() const;
  Vec2 worldToScreen(Vec3 world) const;
  Vec3 screenToWorld(Vec2 screen) const;

  /// The first shown camera of the scene, or nullptr.
  static Camera* main(const Engine& engine);

  void onAttach() override;
  ~Camera() override;

 private:
  Engine* registeredIn_ = nullptr;
};

}  // namespace engine
