#include "engine/screen.h"

namespace engine {

Screen::Screen(int width, int height)
    : width_(width),
      height_(height),
      safeArea_{0, 0, static_cast<float>(width), static_cast<float>(height)} {}

void Screen::setSize(int width, int height) {
  // Compared before the size changes; a safe area set smaller is left as it is.
  bool full = safeArea_ == Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  width_ = width;
  height_ = height;
  if (full) safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

const Screen& Screen::of(const Engine& engine) {
  static const Screen kFallback;
  const Screen* s = engine.getSystem<Screen>();
  return s ? *s : kFallback;
}

}  // namespace engine
