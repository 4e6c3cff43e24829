// A bar that shows a value from 0 to 1 by how much of its fill picture is drawn.
#pragma once

#include <algorithm>

#include "engine/ui/image.h"

namespace engine::ui {

class Gauge : public Behaviour {
 public:
  /// The fill picture (its fillAmount follows the value).
  Ref<Image> fill;

  float value() const { return value_; }
  /// Clamped to 0..1.
  void setValue(float v) {
    value_ = std::clamp(v, 0.f, 1.f);
    if (fill) fill->fillAmount = value_;
  }

 private:
  float value_ = 1;
};

}  // namespace engine::ui
