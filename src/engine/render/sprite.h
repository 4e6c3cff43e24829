// A picture in the world, drawn by the camera: tinted, faded, mirrored, scaled with its object,
// ordered by its sorting order (higher in front; equal orders by creation).
#pragma once

#include <string>

#include "engine/graphic.h"

namespace engine {

class Sprite : public Graphic {
 public:
  /// World units per picture pixel are 1 / kPixelsPerUnit unless a size is set.
  static constexpr float kPixelsPerUnit = 100;

  std::string picture;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  /// Size in world units before the object's scale; (0, 0) = the picture's own size.
  Vec2 size{0, 0};

  void setPicture(std::string name) { picture = std::move(name); }
};

}  // namespace engine
