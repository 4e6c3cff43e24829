#include "app/window_loop.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/screenshot.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform/frontend.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/window.h"
#include "engine/ui/focus_navigator.h"
#include "velmora_version.h"

namespace app {

int runWindowLoop(engine::Engine& engine, engine::platform::Frontend& frontend,
                  const Options& options, const WindowHooks& hooks) {
  // The class the desktop entry names (X11 and Wayland), so the window joins its launcher. SDL
  // reads these from the environment; one the player set stays.
  setenv("SDL_VIDEO_X11_WMCLASS", version::kAppId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", version::kAppId, 0);
  engine::platform::Window window("Velmora", hooks.remembered);
  window.setIcon(hooks.icon);
  auto renderer = engine::platform::SdlRenderer::forWindow(window.sdl(), true);
  window.setRenderer(renderer->sdl());
  engine::logInfo("renderer: " + renderer->name());
  frontend.useRenderer(std::move(renderer), true);
  // A frame equal to the last is not drawn again, unless the window lost its pixels.
  SDL_atomic_t exposed{1};
  const auto watchExposure = [](void* flag, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && (e->window.event == SDL_WINDOWEVENT_EXPOSED ||
                                       e->window.event == SDL_WINDOWEVENT_RESTORED ||
                                       e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      SDL_AtomicSet(static_cast<SDL_atomic_t*>(flag), 1);
    }
    return 0;
  };
  SDL_AddEventWatch(watchExposure, &exposed);
  struct Unwatch {
    SDL_EventFilter filter;
    void* flag;
    ~Unwatch() { SDL_DelEventWatch(filter, flag); }
  } unwatch{watchExposure, &exposed};
  std::ofstream frameLog;
  if (!options.frameLog.empty()) frameLog.open(options.frameLog);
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
  Uint64 due = last;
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
  // window still quits). A watch's taps and keys are its controls'.
  engine::Input ignored;
  engine::Input& input = options.replay.empty() ? frontend.input() : ignored;
  std::unique_ptr<WatchControls> watch;
  bool quiet = false;  // the sound is off while the watch skips
  if (hooks.watchProgress) {
    watch = std::make_unique<WatchControls>(hooks.japanese);
    window.setEventFilter([&](const SDL_Event& e) {
      int ww = 1, wh = 1, dw = 1, dh = 1;
      SDL_GetWindowSize(window.sdl(), &ww, &wh);
      window.drawableSize(dw, dh);
      return watch->handle(e, ww, wh, dw, dh);
    });
  }
  struct DropFilter {
    engine::platform::Window& window;
    ~DropFilter() { window.setEventFilter(nullptr); }
  } dropFilter{window};
  while (!engine.quitRequested()) {
    if (!window.pollEvents(input, frontend.screen())) {  // closed: quit at once
      if (hooks.closed) hooks.closed();
      break;
    }
    if (window.takePlaceChanged()) sinceMove = 0;
    if (hooks.showRequested && frames % 30 == 0 && hooks.showRequested()) {
      // A second start of the game: the player is looking for this window.
      if ((SDL_GetWindowFlags(window.sdl()) & SDL_WINDOW_MINIMIZED) != 0)
        SDL_RestoreWindow(window.sdl());
      SDL_RaiseWindow(window.sdl());
      engine::logInfo("a second start asked for the window: brought it to the front");
    }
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
    if (watch) watch->follow(hooks.watchProgress());
    if (watch && watch->skipping() != quiet) {
      quiet = watch->skipping();
      if (hooks.watchQuiet) hooks.watchQuiet(quiet);
    }
    if (!watch) {
      engine.advance(seconds);  // fixed frames; the engine caps a long stall
    } else if (watch->skipping()) {
      // As many frames as a sixtieth of a second of work allows, then a frame is shown.
      const Uint64 until = now + static_cast<Uint64>(ticks / 60);
      while (watch->skipping() && !engine.quitRequested() && SDL_GetPerformanceCounter() < until) {
        engine.stepFrames(1);
        watch->follow(hooks.watchProgress());
      }
    } else {
      for (int i = 0; i < watch->speed(); ++i) engine.advance(seconds);
    }
    ++frames;
    bool lastFrame = options.frames >= 0 && frames >= options.frames;
    // Nothing is drawn while nobody can see the window.
    const bool hidden =
        (SDL_GetWindowFlags(window.sdl()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    bool drawn = false;
    if (!hidden || lastFrame) {
      const bool barChanged = watch && watch->takeChanged();
      drawn = frontend.renderIfChanged(SDL_AtomicSet(&exposed, 0) != 0 || lastFrame || barChanged);
      if (drawn && watch) watch->draw(frontend.renderer(), frontend.text());
    }
    if (lastFrame && !options.screenshot.empty()) {
      writeScreenshot(frontend.capture(), options.screenshot);
    }
    if (drawn) frontend.present();
    if (frameLog) frameLog << seconds * 1000.0 << (drawn ? "\n" : " still\n");
    if (lastFrame) break;
    // Vsync paces the loop; without it (software drawing, a still frame, faster displays) keep
    // to the target frame rate. Frames fall due at fixed times, so a sleep that overruns by a
    // millisecond is made up on the next frame instead of slowing the game below the target.
    int target = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
    const auto budget = static_cast<Uint64>(ticks / target);
    due += budget;
    const Uint64 after = SDL_GetPerformanceCounter();
    if (after > due + budget) {
      due = after;  // far behind (a stall): start afresh rather than race to catch up
    } else if (after < due) {
      SDL_Delay(static_cast<Uint32>(static_cast<double>(due - after) * 1000.0 / ticks));
    }
  }
  return 0;
}

}  // namespace app
