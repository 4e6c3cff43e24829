// Which interface elements lie under a screen point.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;
};

/// Every shown element that catches touches and contains `screen` (pixels, origin bottom-left),
/// front to back: higher canvas sorting order first, then later-drawn elements first.
std::vector<RaycastResult> raycastAll(const Engine& engine, Vec2 screen);
/// The front element of raycastAll (null when none), without collecting those behind it.
RaycastResult raycastFirst(const Engine& engine, Vec2 screen);
/// The same over canvases already found (canvasesInDrawOrder), for many points in a row.
RaycastResult raycastFirst(const std::vector<Canvas*>& canvasesInDrawOrder, Vec2 screen);

/// Shown canvases in drawing order (back to front).
std::vector<Canvas*> canvasesInDrawOrder(const Engine& engine);

}  // namespace engine::ui
