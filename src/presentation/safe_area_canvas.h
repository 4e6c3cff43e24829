// Keeps an interface panel inside the screen's safe area (clear of notches and rounded
// corners) by setting its anchors to the safe area's share of the screen.
#pragma once

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

class SafeAreaCanvas : public engine::Behaviour {
 public:
  void start() override;
  void update() override { updateSafeArea(); }
  /// Applies the safe area when it differs from the one applied last.
  void updateSafeArea();

  engine::Ref<engine::ui::RectTransform> panel;
  engine::Rect lastSafeArea{0, 0, 0, 0};
};
