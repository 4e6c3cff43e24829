/*
 * Fits the reference layout to the screen and keeps the canvas in its engine's list from attach to
 * destruction.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/screen.h"

namespace engine::ui {

void Canvas::onAttach() {
  listedIn_ = &engine();
  listedIn_->enlist(kindOf<Canvas>(), *this);
}

Canvas::~Canvas() {
  if (listedIn_) listedIn_->delist(kindOf<Canvas>(), *this);
}

float Canvas::scaleFactor() const {
  const Screen& s = Screen::of(engine());
  // A 1920 x 1080 screen gives min(1.5, 0.5625) = 0.5625, so size() is about 3413 x 1920.
  float k = std::min(static_cast<float>(s.width()) / referenceResolution.x,
                     static_cast<float>(s.height()) / referenceResolution.y);
  // size() divides by this, so a zero-sized screen must not yield 0.
  return k > 0 ? k : 1;
}

Vec2 Canvas::size() const {
  const Screen& s = Screen::of(engine());
  return Vec2{static_cast<float>(s.width()), static_cast<float>(s.height())} / scaleFactor();
}

}  // namespace engine::ui
