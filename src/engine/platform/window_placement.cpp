#include "engine/platform/window_placement.h"

#include <algorithm>

namespace engine::platform {
namespace {

// How much of the top edge must be on a display for the player to reach it and drag it.
constexpr int kGripWidth = 64, kGripHeight = 24;
// No desktop reaches this far; a remembered number beyond it (a damaged store) is held here so
// the sums below cannot overflow.
constexpr int kFarthest = 1 << 20;

bool overlaps(const Recti& a, const Recti& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

WindowPlace placeWindow(const WindowPlace& given, const std::vector<Recti>& displays) {
  WindowPlace remembered = given;
  remembered.x = std::clamp(given.x, -kFarthest, kFarthest);
  remembered.y = std::clamp(given.y, -kFarthest, kFarthest);
  remembered.width = std::clamp(given.width, 0, kFarthest);
  remembered.height = std::clamp(given.height, 0, kFarthest);
  const Recti main = displays.empty() ? Recti{0, 0, 720, 1080} : displays.front();
  WindowPlace out;
  out.fullscreen = remembered.fullscreen;
  if (remembered.width > 0 && remembered.height > 0) {
    out.width = remembered.width;
    out.height = remembered.height;
  } else {
    // Portrait 2:3, with room for the title bar.
    out.height = std::min(1080, std::max(480, main.h - 80));
    out.width = out.height * 2 / 3;
  }
  // The display the window is on (by its top-left grip) bounds its size; else the main one.
  const Recti grip{remembered.x + std::max(0, (out.width - kGripWidth) / 2), remembered.y,
                   kGripWidth, kGripHeight};
  const Recti* home = nullptr;
  if (remembered.width > 0) {
    for (const Recti& d : displays) {
      if (overlaps(grip, d)) {
        home = &d;
        break;
      }
    }
  }
  const Recti& bounds = home ? *home : main;
  out.width = std::clamp(out.width, kMinWindowWidth, std::max(kMinWindowWidth, bounds.w));
  out.height = std::clamp(out.height, kMinWindowHeight, std::max(kMinWindowHeight, bounds.h));
  if (home) {
    out.x = remembered.x;
    out.y = remembered.y;
  } else {
    out.x = main.x + (main.w - out.width) / 2;
    out.y = main.y + (main.h - out.height) / 2;
  }
  return out;
}

}  // namespace engine::platform
