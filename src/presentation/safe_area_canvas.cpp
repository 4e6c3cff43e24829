#include "presentation/safe_area_canvas.h"

#include "engine/screen.h"

void SafeAreaCanvas::start() {
  _panel = gameObject().getBehaviour<engine::ui::RectTransform>();
  // A panel without a rectangle of its own fills its parent before the safe area trims it.
  if (!_panel) _panel = &engine::ui::fillRect(gameObject());
  UpdateSafeArea();
}

void SafeAreaCanvas::UpdateSafeArea() {
  const engine::Screen& screen = engine::Screen::of(engine());
  engine::Rect area = screen.safeArea();
  if (area == _lastSafeArea || !_panel) return;
  _lastSafeArea = area;
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  if (w <= 0 || h <= 0) return;
  _panel->anchorMin = {area.x / w, area.y / h};
  _panel->anchorMax = {(area.x + area.w) / w, (area.y + area.h) / h};
}
