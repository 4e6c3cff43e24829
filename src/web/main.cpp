// The game in a web page: the same Game as on the desktop, stepped by the browser's frame
// callback instead of a blocking loop. The page (web/shell.html) mounts the profile folder
// from the browser's persistent storage before this runs and syncs it back after commits.
#include <emscripten.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/game.h"
#include "app/options.h"
#include "engine/engine.h"
#include "engine/platform/frontend.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/window.h"

namespace {

// Where the page puts things: the shipped files (preloaded) and the persistent profile.
constexpr const char* kGameRoot = "/velmora";
constexpr const char* kProfileFolder = "/profile";

struct WebGame {
  std::unique_ptr<app::Game> game;
  std::unique_ptr<engine::platform::Window> window;
  double lastSeconds = 0;
  std::uint64_t storeStamp = 0;
};

// The profile file's size and change time: when it moves, a commit happened and the page
// copies the folder to persistent storage.
std::uint64_t stampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size) * 1000003u +
         static_cast<std::uint64_t>(st.st_mtime);
}

void persistIfChanged(WebGame& web) {
  std::uint64_t stamp = stampOf(web.game->dataDir() + "/velmora.sqlite3") ^
                        stampOf(web.game->dataDir() + "/velmora.sqlite3-journal");
  if (stamp == web.storeStamp) return;
  web.storeStamp = stamp;
  EM_ASM(if (Module.velmoraPersist) Module.velmoraPersist(););
}

void frame(void* arg) {
  auto& web = *static_cast<WebGame*>(arg);
  engine::Engine& engine = web.game->engine();
  engine::platform::Frontend& frontend = web.game->frontend();
  web.window->pollEvents(frontend.input(), frontend.screen());
  web.window->updateScreen(frontend.screen());
  double now = emscripten_get_now() / 1000.0;
  double seconds = web.lastSeconds > 0 ? now - web.lastSeconds : 1.0 / 60;
  web.lastSeconds = now;
  engine.advance(seconds);
  frontend.render();
  frontend.present();
  persistIfChanged(web);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("VELMORA_ROOT", kGameRoot, 1);
  app::Options options;
  try {
    options = app::parseOptions({argv + 1, argv + argc});
  } catch (const app::UsageError& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    return 2;
  }
  if (options.dataDir.empty()) options.dataDir = kProfileFolder;
  // Lives for the page's lifetime: the browser calls frame() until the tab closes.
  auto* web = new WebGame;
  try {
    web->game = std::make_unique<app::Game>(options);
    web->window = std::make_unique<engine::platform::Window>("Velmora");
    auto renderer = engine::platform::SdlRenderer::forWindow(web->window->sdl(), true);
    web->window->setRenderer(renderer->sdl());
    web->game->frontend().useRenderer(std::move(renderer));
    web->window->updateScreen(web->game->frontend().screen());
  } catch (const std::exception& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    EM_ASM({ if (Module.velmoraFailed) Module.velmoraFailed(UTF8ToString($0)); }, e.what());
    return 1;
  }
  EM_ASM(if (Module.velmoraStarted) Module.velmoraStarted(););
  emscripten_set_main_loop_arg(frame, web, 0, true);
  return 0;
}
