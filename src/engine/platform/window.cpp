/*
 * Opens the game's SDL window and feeds what happens to it into Input and Screen. pollEvents is
 * the centre: each event is offered to the filter, then to the controllers, and only then handled
 * here, with pointer positions converted by toScreen. Once the queue is empty it settles the
 * window under its frame, applies the requested fullscreen state and updates the screen size, in
 * that order. Moves and resizes also refresh windowed_, which place() reports even while the
 * window is fullscreen.
 */
#include "engine/platform/window.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/screen.h"

namespace engine::platform {

Window::Window(const std::string& title, const WindowPlace& remembered) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse stays the mouse
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError() +
                             " (use --headless without a display)");
  }
  // A display that gives no usable area falls back to its full bounds, and one that gives neither
  // is left out. The first entry is thus the first display that answered, and placeWindow treats
  // it as the main one.
  std::vector<Recti> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0 && SDL_GetDisplayBounds(i, &usable) != 0) {
      continue;
    }
    displays.push_back({usable.x, usable.y, usable.w, usable.h});
  }
  const WindowPlace place = placeWindow(remembered, displays);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height, flags);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  windowed_ = place;
  windowed_.fullscreen = false;
  // Opening straight into fullscreen still records a windowed size, so the first return to a
  // window has one to restore. There is no frame to settle under in that case.
  if (place.fullscreen) {
    windowedSize_.enterFullscreen({place.width, place.height});
  } else {
    constexpr Uint32 kSettleMs = 3000;
    settling_ = true;
    settleUntil_ = SDL_GetTicks() + kSettleMs;
    askedX_ = place.x;
    askedY_ = place.y;
  }
}

// Runs until the frame size is known or the deadline passes, whichever comes first. settling_ is
// cleared before the window is moved, so the move event this causes cannot start another
// correction.
void Window::settleUnderFrame() {
  if (!settling_) return;
  if (SDL_TICKS_PASSED(SDL_GetTicks(), settleUntil_)) {
    settling_ = false;
    return;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  // A failure here is not final: settling_ stays set, so later calls try again until the deadline.
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
  if (top == 0 && left == 0) return;  // the frame is not known yet (or there is none)
  settling_ = false;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  // SDL places the window's own area, the frame around it.
  if (x != askedX_ || y != askedY_) SDL_SetWindowPosition(window_, askedX_, askedY_);
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::drawableSize(int& width, int& height) const {
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) return;
  SDL_GetWindowSize(window_, &width, &height);
}

void Window::updateScreen(Screen& screen) const {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  drawableSize(dw, dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  // With 480x720 points and 960x1440 pixels the density is 2 and the output is taken as it is. If
  // the renderer still reports 1920x1080 for that window, the axes disagree and the previous
  // density of 2 gives 960x1440 again. The density stored below is therefore the input of the next
  // call.
  const PixelSize size = drawingSize({ww, wh}, {dw, dh}, screen.pixelDensity);
  if (size.width > 0 && size.height > 0 &&
      (size.width != screen.width() || size.height != screen.height())) {
    screen.setSize(size.width, size.height);
  }
  screen.pixelDensity = ww > 0 ? static_cast<float>(size.width) / static_cast<float>(ww) : 1;
}

// Scales by drawable over window size and flips y. In a 400x600 window with 800x1200 pixels, the
// point (100, 150) becomes (200, 900). The max with 1 keeps a zero window size from dividing by
// zero.
void Window::toScreen(float x, float y, float& sx, float& sy) const {
  int dw = 0, dh = 0, ww = 1, wh = 1;
  drawableSize(dw, dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  sx = x * static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
  sy = static_cast<float>(dh) - y * static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
}

WindowPlace Window::place() const {
  WindowPlace out = windowed_;
  out.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  return out;
}

// Settling comes first, so a corrected position is requested before the place is read. The change
// is flagged even when the early return below keeps the old windowed place.
void Window::notePlace() {
  settleUnderFrame();
  placeChanged_ = true;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // A fullscreen, maximised or minimised window is not the place to come back to.
  if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

bool Window::takePlaceChanged() { return std::exchange(placeChanged_, false); }

bool Window::takeMinimised() { return std::exchange(minimised_, false); }

void Window::setIcon(const Bitmap& icon) {
  if (icon.empty()) return;
  // The surface borrows the icon's pixels, four bytes each with no row padding, so `icon` must
  // outlive it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);  // SDL copies the pixels
  SDL_FreeSurface(surface);
}

// Compares with the window's live flags, so calling it on every poll does nothing until the
// request differs.
void Window::setFullscreen(bool on) {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (on == full) return;
  if (on) {
    int w = 0, h = 0;
    // Read before the switch, because afterwards the window would report its fullscreen size.
    SDL_GetWindowSize(window_, &w, &h);
    windowedSize_.enterFullscreen({w, h});
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    placeChanged_ = true;
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  placeChanged_ = true;
  const PixelSize back = windowedSize_.leaveFullscreen();
  if (back.width > 0 && back.height > 0) SDL_SetWindowSize(window_, back.width, back.height);
}

// A close event does not stop the loop: the remaining events are still handled before false is
// returned.
bool Window::pollEvents(Input& input, Screen& screen) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    float sx = 0, sy = 0;
    if (filter_ && filter_(e)) continue;
    if (controllers_.handle(e, input)) continue;
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.window.event == SDL_WINDOWEVENT_MOVED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          notePlace();
        }
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          input.focusLost();
        }
        break;
      case SDL_KEYDOWN:
        // Without this, holding F11 would toggle fullscreen at every key repeat. The key only
        // changes the request, and the switch itself waits until the queue is empty.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) screen.requestFullscreen(!screen.fullscreenRequested());
        if (e.key.keysym.sym == SDLK_AC_BACK) input.back();
        if (e.key.keysym.sym == SDLK_p) input.pauseKey();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also sends touches as mouse events under this id. They are dropped here because the
        // finger events below already handle them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), sx, sy);
        input.press({sx, sy});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), sx, sy);
        input.move({sx, sy});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), sx, sy);
        input.release({sx, sy});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // One touch at a time: the first finger down is the pointer until it lifts.
        if (e.type == SDL_FINGERDOWN && fingerDown_) break;
        if (e.type != SDL_FINGERDOWN && (!fingerDown_ || e.tfinger.fingerId != finger_)) break;
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // SDL gives finger positions as fractions of the window, so 0.5 across 400 points is 200
        // before the conversion to pixels.
        toScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh), sx,
                 sy);
        if (e.type == SDL_FINGERDOWN) {
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          input.press({sx, sy});
        } else if (e.type == SDL_FINGERMOTION) {
          input.move({sx, sy});
        } else {
          fingerDown_ = false;
          input.release({sx, sy});
        }
        break;
      }
      default:
        break;
    }
  }
  // Called here as well because the frame may become known without any move or resize event.
  settleUnderFrame();
  setFullscreen(screen.fullscreenRequested());
  // After the fullscreen switch, so the screen follows the new window size in the same poll.
  updateScreen(screen);
  return open;
}

}  // namespace engine::platform
