// What every drawn interface element shares: a colour (from Graphic), whether it catches
// touches, and the tint its button state adds.
#pragma once

#include "engine/graphic.h"

namespace engine::ui {

class UiGraphic : public Graphic {
 public:
  /// Whether the element is found by ray casts (and so catches touches).
  bool raycastTarget = true;
  /// Multiplies the colour when drawn; set by a Button to show its state.
  Color stateTint = Color::white();
};

}  // namespace engine::ui
