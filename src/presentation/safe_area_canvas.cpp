#include "presentation/safe_area_canvas.h"

#include "engine/screen.h"

void SafeAreaCanvas::start() {
  panel = gameObject().getBehaviour<engine::ui::RectTransform>();
  // A panel without a rectangle of its own fills its parent before the safe area trims it.
  if (!panel) panel = &engine::ui::fillRect(gameObject());
  updateSafeArea();
}

void SafeAreaCanvas::updateSafeArea() {
  const engine::Screen& screen = engine::Screen::of(engine());
  engine::Rect area = screen.safeArea();
  if (area == lastSafeArea || !panel) return;
  lastSafeArea = area;
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  if (w <= 0 || h <= 0) return;
  panel->anchorMin = {area.x / w, area.y / h};
  panel->anchorMax = {(area.x + area.w) / w, (area.y + area.h) / h};
}
