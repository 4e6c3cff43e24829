// The desktop window: portrait, sized to the display, resizable, sharp on high-density
// displays; turns SDL events into the engine's touch, back and quit.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/platform/controller.h"
#include "engine/platform/window_placement.h"
#include "engine/platform/window_sizing.h"
#include "engine/render/bitmap.h"

namespace engine {
class Engine;
class Input;
class Screen;
}  // namespace engine

namespace engine::platform {

class Window {
 public:
  /// Opens a window at `remembered` when that is still on a display (see placeWindow), else as
  /// tall as fits the display (at most 1080 points) at 2:3, centred. Throws std::runtime_error
  /// saying why when there is no display.
  explicit Window(const std::string& title, const WindowPlace& remembered = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles every waiting event; returns false once the window was closed.
  bool pollEvents(Input& input, Screen& screen);
  /// Offers each event to `filter` first; an event it takes (returns true for) goes no further.
  void setEventFilter(std::function<bool(const SDL_Event&)> filter) { filter_ = std::move(filter); }
  /// Drawable size in pixels (more than the window's points on a high-density display).
  void drawableSize(int& width, int& height) const;
  /// Brings the screen's size and density up to date with the window.
  void updateScreen(Screen& screen) const;
  /// The window's place to remember: its last windowed place, and whether it is fullscreen.
  WindowPlace place() const;
  /// True once after the window was moved, resized or switched to or from fullscreen.
  bool takePlaceChanged();
  /// True once after the window was minimised.
  bool takeMinimised();
  /// The picture the desktop shows for the window.
  void setIcon(const Bitmap& icon);
  /// Full screen on or off; back in a window, the windowed size comes back.
  void setFullscreen(bool on);
  SDL_Window* sdl() const { return window_; }
  /// A renderer is needed to know the drawable size; the loop registers it here.
  void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

 private:
  /// Window points to screen pixels (origin bottom-left).
  void toScreen(float x, float y, float& sx, float& sy) const;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::function<bool(const SDL_Event&)> filter_;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  /// Controllers and the playing keys (their own SDL subsystem).
  Controllers controllers_;
  /// Kept apart from fullscreen, so leaving fullscreen returns the window where it was.
  WindowPlace windowed_;
  bool placeChanged_ = false;
  bool minimised_ = false;
  /// Notes the windowed place after a window event.
  void notePlace();
  /// A window manager puts its frame where the window was asked to open, so the window's own
  /// area lands lower by the title bar. Until the frame is known (a short while after opening),
  /// the window is moved back so that its own area is at the place asked for.
  void settleUnderFrame();
  bool settling_ = false;
  Uint32 settleUntil_ = 0;
  int askedX_ = 0, askedY_ = 0;
  /// The windowed size to come back to from full screen.
  WindowedSize windowedSize_;
};

}  // namespace engine::platform
