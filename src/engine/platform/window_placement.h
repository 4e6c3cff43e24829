// Where the desktop window opens: a plain decision, kept apart from SDL so it can be tested.
#pragma once

#include <vector>

#include "engine/render/bitmap.h"

namespace engine::platform {

/// A window's place on the desktop in points; a width of 0 means none is known.
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  bool fullscreen = false;
  constexpr bool operator==(const WindowPlace&) const = default;
};

/// The smallest window the game allows.
inline constexpr int kMinWindowWidth = 240, kMinWindowHeight = 360;

/// The place to open the window at, given the remembered one and the usable area of each
/// display (the first is the main one). A remembered size is kept, no smaller than the least
/// window and no larger than its display; a remembered position is kept while a grip of its
/// top edge lies on some display, else the window is centred on the main display. With nothing
/// remembered the window is portrait 2:3, as tall as the main display allows (at most 1080),
/// centred. Fullscreen is carried over as it was.
WindowPlace placeWindow(const WindowPlace& remembered, const std::vector<Recti>& displays);

}  // namespace engine::platform
