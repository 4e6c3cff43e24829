#include "engine/platform/window.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input.h"
#include "engine/screen.h"

namespace engine::platform {

Window::Window(const std::string& title) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse stays the mouse
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError() +
                             " (use --headless without a display)");
  }
  SDL_Rect usable{0, 0, 720, 1080};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  // Portrait 2:3, as tall as the display allows with room for the title bar.
  int h = std::min(1080, std::max(480, usable.h - 80));
  int w = h * 2 / 3;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 240, 360);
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
  const PixelSize size = drawingSize({ww, wh}, {dw, dh}, screen.pixelDensity);
  if (size.width > 0 && size.height > 0 &&
      (size.width != screen.width() || size.height != screen.height())) {
    screen.setSize(size.width, size.height);
  }
  screen.pixelDensity = ww > 0 ? static_cast<float>(size.width) / static_cast<float>(ww) : 1;
}

void Window::toScreen(float x, float y, float& sx, float& sy) const {
  int dw = 0, dh = 0, ww = 1, wh = 1;
  drawableSize(dw, dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  sx = x * static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
  sy = static_cast<float>(dh) - y * static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
}

void Window::setFullscreen(bool on) {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (on == full) return;
  if (on) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    windowed_.enterFullscreen({w, h});
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  const PixelSize back = windowed_.leaveFullscreen();
  if (back.width > 0 && back.height > 0) SDL_SetWindowSize(window_, back.width, back.height);
}

bool Window::pollEvents(Input& input, Screen& screen) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    float sx = 0, sy = 0;
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) screen.requestFullscreen(!screen.fullscreenRequested());
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.back();
        break;
      case SDL_MOUSEBUTTONDOWN:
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
  setFullscreen(screen.fullscreenRequested());
  updateScreen(screen);
  return open;
}

}  // namespace engine::platform
