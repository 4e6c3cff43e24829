#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/screen.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
  const Screen& s = Screen::of(engine());
  float k = std::min(static_cast<float>(s.width()) / referenceResolution.x,
                     static_cast<float>(s.height()) / referenceResolution.y);
  return k > 0 ? k : 1;
}

Vec2 Canvas::size() const {
  const Screen& s = Screen::of(engine());
  return Vec2{static_cast<float>(s.width()), static_cast<float>(s.height())} / scaleFactor();
}

}  // namespace engine::ui
