#include "app/window_loop.h"

#include <SDL.h>

#include <iostream>

#include "app/screenshot.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform/frontend.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/window.h"
#include "engine/ui/focus_navigator.h"

namespace app {

int runWindowLoop(engine::Engine& engine, engine::platform::Frontend& frontend,
                  const Options& options, const WindowHooks& hooks) {
  engine::platform::Window window("Velmora", hooks.remembered);
  window.setIcon(hooks.icon);
  auto renderer = engine::platform::SdlRenderer::forWindow(window.sdl(), true);
  window.setRenderer(renderer->sdl());
  frontend.useRenderer(std::move(renderer));
  // The window's renderer must go before the window does, however the loop ends.
  struct ReleaseRenderer {
    engine::platform::Frontend& frontend;
    ~ReleaseRenderer() { frontend.useRenderer(nullptr); }
  } releaseRenderer{frontend};
  window.updateScreen(frontend.screen());
  // The focus cursor for controller and keyboard play (the input is the front end's).
  if (!engine.getSystem<engine::ui::FocusNavigator>()) {
    engine.addSystem(std::make_unique<engine::ui::FocusNavigator>(engine));
  }

  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  long frames = 0;
  // A drag sends many moves; the place is kept once it has been still this long.
  constexpr double kSettleSeconds = 0.5;
  double sinceMove = -1;  // < 0: nothing to keep
  auto keepPlace = [&] {
    if (hooks.remember) hooks.remember(window.place());
    sinceMove = -1;
  };
  struct OnExit {
    std::function<void()> run;
    ~OnExit() {
      try {
        run();
      } catch (const std::exception& e) {
        engine::logError(std::string("cannot keep the window's place: ") + e.what());
      }
    }
  } onExit{[&] {
    keepPlace();
    if (hooks.commitPending) hooks.commitPending();
  }};
  // A replay plays the log alone: the player's taps land on an input nobody reads (closing the
  // window still quits).
  engine::Input ignored;
  engine::Input& input = options.replay.empty() ? frontend.input() : ignored;
  while (!engine.quitRequested()) {
    if (!window.pollEvents(input, frontend.screen())) break;  // closed: quit at once
    if (window.takePlaceChanged()) sinceMove = 0;
    if (window.takeMinimised()) {
      keepPlace();
      if (hooks.commitPending) hooks.commitPending();
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - last) / ticks;
    last = now;
    if (sinceMove >= 0) {
      sinceMove += seconds;
      if (sinceMove >= kSettleSeconds) keepPlace();
    }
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
