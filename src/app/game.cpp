#include "app/game.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/catalog_listing.h"
#include "app/screenshot.h"
#include "app/window_loop.h"
#include "core/card_list.h"
#include "core/catalog_pictures.h"
#include "core/settings.h"
#include "core/tag_manager.h"
#include "core/treasure.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/platform/frontend.h"
#include "engine/random.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/game_audio.h"
#include "scenes/scenes.h"
#include "screens/settings_panel.h"
#include "services/desktop/install_desktop.h"

namespace app {

namespace {

/// A development scene for scripts/crash-safety.sh: every frame is a profile save (one
/// read-modify-write each of the play count and the rubies), so a kill at a random moment
/// lands inside one. Reached only by --scene, never by play.
constexpr const char* kSaveLoopScene = "DevSaveLoop";

class SaveLoop : public engine::Behaviour {
 public:
  explicit SaveLoop(GameContext& context) : context_(context) {}
  void update() override {
    SaveData profile = context_.profile();
    profile.incPlayCount();
    profile.addRuby(1);
  }

 private:
  GameContext& context_;
};

}  // namespace

std::string Game::defaultDataDir() {
  char* path = SDL_GetPrefPath("Velmora", "velmora");
  if (!path) return ".";
  std::string out = path;
  SDL_free(path);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

Game::Game(const Options& options, const std::function<void(GameContext&)>& beforeFirstScene)
    : options_(options) {
  if (!options.lang.empty()) engine::device::setLanguageOverride(options.lang);
  if (options.date != 0) engine::device::setDateOverride(options.date);
  if (options.seed) engine::rng::seed(*options.seed);
  // A broken card or treasure file stops the program here, naming the file, record and field.
  catalogs_ = std::make_unique<const Catalogs>(Catalogs::load());
  dataDir_ = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec)
    throw std::runtime_error("cannot create the data folder \"" + dataDir_ + "\": " + ec.message());
  folderLock_ = std::make_unique<engine::FolderLock>(dataDir_);
  store_ = std::make_unique<engine::SqliteStore>(dataDir_ + "/velmora.sqlite3");
  // --lang speaks for this run; otherwise the player's choice, or the device's language.
  const Language device = languageFromCode(engine::device::language());
  context_ = std::make_unique<GameContext>(
      *catalogs_, *store_,
      options.lang.empty() ? resolveLanguage(Settings::load(*store_).language, device) : device);
  services::desktop::installDesktopServices(engine_, *store_, dataDir_, [this] {
    if (!frontend_) return engine::Bitmap();
    frontend_->render();
    return frontend_->capture();
  });
  engine::platform::FrontendConfig frontend;
  frontend.cacheDir = dataDir_;
  ownedFrontend_ = std::make_unique<engine::platform::Frontend>(engine_, frontend);
  frontend_ = ownedFrontend_.get();
  // A card or treasure whose picture is missing stops the program too, rather than drawing
  // nothing.
  catalog::checkSprites(*catalogs_, frontend_->pictures().names());
  // Clips are synthesized once per machine and kept beside the profile; headless runs are
  // silent.
  engine_.addSystem(std::make_unique<sound::ClipLibrary>(dataDir_ + "/audio"));
  sound::installAudio(engine_, !options.headless);
  SettingsPanel::applyAtStart(engine_, *store_);
  scenes::registerAll(engine_, *context_);
  engine_.registerScene(kSaveLoopScene, [this](engine::Engine& e) {
    e.createObject("SaveLoop").addBehaviour<SaveLoop>(*context_);
  });
  std::string first = options.scene.empty() ? TagManager::kTitleScene : options.scene;
  if (!engine_.hasScene(first)) throw UsageError("no scene is called \"" + first + "\"");
  engine::logInfo("seed " + std::to_string(engine::rng::currentSeed()) + ", data in " + dataDir_);
  if (beforeFirstScene) beforeFirstScene(*context_);
  engine_.loadSceneNow(first);
}

Game::~Game() = default;

int Game::runHeadless() {
  engine_.stepFrames(options_.frames);
  if (!options_.screenshot.empty()) {
    frontend_->render();
    writeScreenshot(frontend_->capture(), options_.screenshot);
  }
  return 0;
}

int Game::run() {
  if (options_.headless) return runHeadless();
  return runWindowLoop(engine_, frontend(), options_);
}

int runProgram(int argc, char** argv) {
  Options options;
  try {
    options = parseOptions({argv + 1, argv + argc});
  } catch (const UsageError& e) {
    std::cerr << "velmora: " << e.what() << "\n" << usageText();
    return 2;
  }
  if (options.help) {
    std::cout << usageText();
    return 0;
  }
  if (options.listCards || options.listTreasures) {
    return runCatalogListing(options, std::cout, std::cerr);
  }
  try {
    Game game(options);
    return game.run();
  } catch (const UsageError& e) {
    std::cerr << "velmora: " << e.what() << "\n" << usageText();
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
