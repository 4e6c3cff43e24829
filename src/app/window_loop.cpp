#include "app/window_loop.h"

#include <SDL.h>

#include <iostream>

#include "app/screenshot.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/platform/frontend.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/window.h"

namespace app {

int runWindowLoop(engine::Engine& engine, engine::platform::Frontend& frontend,
                  const Options& options) {
  engine::platform::Window window("Velmora");
  auto renderer = engine::platform::SdlRenderer::forWindow(window.sdl(), true);
  window.setRenderer(renderer->sdl());
  frontend.useRenderer(std::move(renderer));
  // The window's renderer must go before the window does, however the loop ends.
  struct ReleaseRenderer {
    engine::platform::Frontend& frontend;
    ~ReleaseRenderer() { frontend.useRenderer(nullptr); }
  } releaseRenderer{frontend};
  window.updateScreen(frontend.screen());

  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  long frames = 0;
  // A replay plays the log alone: the player's taps land on an input nobody reads (closing the
  // window still quits).
  engine::Input ignored;
  engine::Input& input = options.replay.empty() ? frontend.input() : ignored;
  while (!engine.quitRequested()) {
    if (!window.pollEvents(input, frontend.screen())) break;  // closed: quit at once
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - last) / ticks;
    last = now;
    engine.advance(seconds);  // fixed frames; the engine caps a long stall
    frontend.render();
    ++frames;
    bool lastFrame = options.frames >= 0 && frames >= options.frames;
    if (lastFrame && !options.screenshot.empty()) {
      writeScreenshot(frontend.capture(), options.screenshot);
    }
    frontend.present();
    if (lastFrame) break;
    // Vsync paces the loop; without it (or faster displays) keep to the target frame rate.
    int target = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
    double budget = 1.0 / target;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  return 0;
}

}  // namespace app
