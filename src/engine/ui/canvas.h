// The root of an interface: a layout at the 1280 x 1920 reference size, scaled to fit the screen
// and drawn over the world. Interface elements are the objects below it.
#pragma once

#include "engine/math.h"
#include "engine/object.h"

namespace engine::ui {

class Canvas : public Behaviour {
 public:
  ~Canvas() override;
  /// Joins the engine's list of canvases, so drawing and hit tests find them without a walk.
  void onAttach() override;

  /// The reference layout size in canvas units.
  Vec2 referenceResolution{1280, 1920};
  /// Canvases draw in ascending order (higher is in front) and catch touches front first.
  int sortingOrder = 0;

  /// Screen pixels per canvas unit: the largest scale at which the reference layout fits.
  float scaleFactor() const;
  /// The canvas size in canvas units (at least the reference size on both axes).
  Vec2 size() const;
  /// Screen pixels (origin bottom-left) to canvas units (origin bottom-left) and back.
  Vec2 screenToCanvas(Vec2 screen) const { return screen / scaleFactor(); }
  Vec2 canvasToScreen(Vec2 canvas) const { return canvas * scaleFactor(); }

 private:
  Engine* listedIn_ = nullptr;
};

}  // namespace engine::ui
