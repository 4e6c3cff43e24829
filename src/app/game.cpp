#include "app/game.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/icon.h"

#include "app/catalog_listing.h"
#include "app/clip_export.h"
#include "app/replay_window.h"
#include "app/screenshot.h"
#include "app/window_loop.h"
#include "app/window_settings.h"
#include "core/card_list.h"
#include "core/catalog_pictures.h"
#include "core/save_data.h"
#include "core/settings.h"
#include "core/tag_manager.h"
#include "core/treasure.h"
#include "engine/audio/backend.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/platform/frontend.h"
#include "engine/platform/png.h"
#include "engine/random.h"
#include "play/action_log.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/game_audio.h"
#include "scenes/log_start.h"
#include "scenes/recording_viewer.h"
#include "scenes/scenes.h"
#include "screens/settings_panel.h"
#include "services/desktop/install_desktop.h"
#include "velmora_settings.h"
#include "velmora_version.h"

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

void createFolder(const std::string& folder, const char* what) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    throw std::runtime_error(std::string("cannot create the ") + what + " \"" + folder +
                             "\": " + ec.message());
  }
}

// Earlier versions kept the drawn pictures and sounds beside the profile; they are rebuilt in
// the cache folder now, so the old copies only take room.
void dropOldCaches(const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::uintmax_t removed = 0;
  for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".pic") {
      removed += fs::remove(entry.path(), ec) ? 1 : 0;
    }
  }
  const fs::path audio = fs::path(dataDir) / "audio";
  if (fs::is_directory(audio, ec)) removed += fs::remove_all(audio, ec);
  if (removed > 0) engine::logInfo("removed the old caches beside the profile in " + dataDir);
}

// What replays left behind when they were killed: their folders, unless a replay still runs
// in one (it holds the folder's lock).
void clearOldWatches(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_directory(ec)) {
      try {
        const engine::FolderLock idle(entry.path().string());
      } catch (const std::exception&) {
        continue;  // in use
      }
    }
    fs::remove_all(entry.path(), ec);
  }
}

// Draws the asked icons from the game's pictures (the build's --write-icon).
int writeIcons(const Options& options) {
  engine::Engine engine;
  engine::platform::FrontendConfig config;
  config.cacheDir = Game::foldersFor(options).cache;
  createFolder(config.cacheDir, "cache folder");
  engine::platform::Frontend frontend(engine, config);
  for (const auto& [size, file] : options.icons) {
    engine::platform::savePng(drawIcon(frontend.pictures(), size), file);
  }
  return 0;
}

// The online boards' server of this game: none for a replay (a run played again is not a new
// run) or with --server none, else the flag's or the build's.
std::string serverUrlFor(const Options& options) {
  if (!options.replay.empty() || options.server == "none") return "";
  if (!options.server.empty()) return options.server;
  return std::string(settings::SERVER_URL);
}

}  // namespace

engine::UserFolders Game::foldersFor(const Options& options) {
  return engine::userFolders(options.dataDir, [](const char* name) { return std::getenv(name); });
}

void Game::prepareReplay() {
  if (options_.replay.empty()) return;
  replayLog_ = play::loadLog(options_.replay);  // a damaged log stops here, naming its line
  options_.seed = replayLog_->seed;
  options_.date = replayLog_->date;
  options_.lang = replayLog_->lang;
  options_.scene = replayLog_->scene;
  if (options_.watch) {
    // The watch made this folder for the replay alone (parseOptions checked its name); it goes
    // when the replay ends.
    const std::string folder = std::filesystem::path(options_.replay).parent_path().string();
    replayFolder_.path = folder;
    options_.dataDir = folder;
  } else if (options_.dataDir.empty()) {
    // A folder of its own in the game's cache, never in the profile's; the next game clears
    // it should this one be killed.
    const std::string watches = foldersFor(options_).cache + "/" + kWatchFolder;
    createFolder(watches, "cache folder");
    std::string pattern = watches + "/replay-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the replay");
    replayFolder_.path = pattern;
    options_.dataDir = pattern;
  }
}

void Game::startRecordOrReplay() {
  if (replayLog_) {
    scenes::restoreLogStart(engine_, *context_, *replayLog_, options_.replay);
    player_ = &engine_.addSystem(std::make_unique<play::ActionPlayer>(*replayLog_));
    return;
  }
  if (options_.record.empty()) return;
  SaveData(*store_).init();
  play::ActionLog start = scenes::logStart(
      engine_, *context_, options_.scene.empty() ? TagManager::kTitleScene : options_.scene,
      play::LogStart::Session);
  recorder_ = &engine_.addSystem(
      std::make_unique<play::ActionRecorder>(engine_, std::move(start), options_.record));
  if (!recorder_->good()) throw std::runtime_error(options_.record + ": cannot be written");
}

Game::Game(const Options& givenOptions, const std::function<void(GameContext&)>& beforeFirstScene)
    : options_(givenOptions) {
  prepareReplay();
  const Options& options = options_;
  if (!options.lang.empty()) engine::device::setLanguageOverride(options.lang);
  // A recorded run keeps the day it began, so a replay sees the same date past midnight.
  if (options.date == 0 && !options.record.empty()) options_.date = engine::device::localDate();
  if (options.date != 0) engine::device::setDateOverride(options.date);
  if (options.seed) engine::rng::seed(*options.seed);
  // A broken card or treasure file stops the program here, naming the file, record and field.
  catalogs_ = std::make_unique<const Catalogs>(Catalogs::load());
  folders_ = foldersFor(options);
  dataDir_ = folders_.data;
  createFolder(dataDir_, "data folder");
  createFolder(folders_.cache, "cache folder");
  folderLock_ = std::make_unique<engine::FolderLock>(dataDir_);
  if (options.replay.empty()) clearOldWatches(folders_.cache + "/" + kWatchFolder);
  store_ = std::make_unique<engine::SqliteStore>(dataDir_ + "/velmora.sqlite3");
  // --lang speaks for this run; otherwise the player's choice, or the device's language.
  const Language device = languageFromCode(engine::device::language());
  context_ = std::make_unique<GameContext>(
      *catalogs_, *store_,
      options.lang.empty() ? resolveLanguage(Settings::load(*store_).language, device) : device);
  services::desktop::installDesktopServices(
      engine_, *store_, dataDir_,
      [this] {
        if (!frontend_) return engine::Bitmap();
        frontend_->render();
        return frontend_->capture();
      },
      serverUrlFor(options));
  engine::platform::FrontendConfig frontend;
  dropOldCaches(dataDir_);
  frontend.cacheDir = folders_.cache;
  ownedFrontend_ = std::make_unique<engine::platform::Frontend>(engine_, frontend);
  frontend_ = ownedFrontend_.get();
  // A card or treasure whose picture is missing stops the program too, rather than drawing
  // nothing.
  catalog::checkSprites(*catalogs_, frontend_->pictures().names());
  // Clips are synthesized once per machine and kept in the cache; headless runs are silent.
  // Compressed renders baked beside the cache (the browser build's) are read by the device.
  engine_.addSystem(std::make_unique<sound::ClipLibrary>(folders_.cache + "/audio",
                                                         engine::audio::decodeWithDevice));
  sound::installAudio(engine_, !options.headless);
  SettingsPanel::applyAtStart(engine_, *store_);
  scenes::registerAll(engine_, *context_);
  if (!options.headless && options.replay.empty()) {
    // "Watch" in the history replays a run in a second window of this same program.
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (!ec) {
      const std::string watches = folders_.cache + "/" + kWatchFolder;
      engine_.addSystem(
          std::make_unique<scenes::RecordingViewer>([self, watches](const std::string& log) {
            return openReplayWindow(self, log, watches);
          }));
    }
  }
  engine_.registerScene(kSaveLoopScene, [this](engine::Engine& e) {
    e.createObject("SaveLoop").addBehaviour<SaveLoop>(*context_);
  });
  std::string first = options.scene.empty() ? TagManager::kTitleScene : options.scene;
  if (!engine_.hasScene(first)) throw UsageError("no scene is called \"" + first + "\"");
  engine::logInfo(std::string("Velmora ") + version::kText + ", seed " +
                  std::to_string(engine::rng::currentSeed()) + ", data in " + dataDir_ +
                  ", cache in " + folders_.cache);
  if (beforeFirstScene) beforeFirstScene(*context_);
  startRecordOrReplay();
  engine_.loadSceneNow(first);
}

Game::~Game() = default;

Game::OwnFolder::~OwnFolder() {
  if (path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

int Game::runHeadless() {
  const size_t rowsBefore = player_ ? store_->history().newestFirst().size() : 0;
  if (player_ && options_.frames < 0) {
    // As long as the log, and a few seconds for the last action to play out.
    constexpr long kSettleFrames = 300;
    while (!engine_.quitRequested() && !player_->failed() &&
           engine_.time().frameCount < player_->lastFrame() + kSettleFrames)
      engine_.stepFrames(1);
  } else {
    engine_.stepFrames(options_.frames);
  }
  // A replay cut short by --frames still shows where it stopped.
  if (!options_.screenshot.empty()) {
    frontend_->render();
    writeScreenshot(frontend_->capture(), options_.screenshot);
  }
  if (player_) {
    if (player_->failed()) {
      std::cerr << "velmora: " << options_.replay << ": " << player_->failure() << "\n";
      return 1;
    }
    std::cout << "replay: " << (player_->finished() ? "every action was accepted" : "stopped early")
              << "; stage " << context_->run.stage() << ", hp " << context_->run.hp() << ", gold "
              << context_->run.gold() << "\n";
    // The run's end as its history row has it, when the replay wrote one.
    const auto rows = store_->history().newestFirst();
    if (rows.size() > rowsBefore) {
      static constexpr const char* kResults[] = {"cleared", "lost", "given up"};
      const engine::HistoryRow& row = rows.front();
      std::cout << "run: " << (row.result >= 0 && row.result < 3 ? kResults[row.result] : "?")
                << ", stage " << row.stage << ", score " << row.score << "\n";
    }
    std::cout << "profile " << store_->getString(SaveData::kKeySaveData) << "\n";
    if (!player_->finished()) return 1;
  }
  return 0;
}

int Game::run() {
  if (options_.headless) return runHeadless();
  WindowHooks hooks;
  hooks.remembered = rememberedWindowPlace(*store_);
  hooks.icon = drawIcon(frontend().pictures(), 64);
  hooks.remember = [this](const engine::platform::WindowPlace& place) {
    keepWindowPlace(*store_, place);
  };
  hooks.commitPending = [this] { store_->commit(); };
  return runWindowLoop(engine_, frontend(), options_, hooks);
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
    const engine::UserFolders folders = Game::foldersFor(options);
    std::cout << usageText() << "\nfiles:\n  profile  " << folders.data
              << "/velmora.sqlite3\n  cache    " << folders.cache << "/\n  log      "
              << folders.state << "/velmora.log\n";
    return 0;
  }
  if (options.version) {
    std::cout << "velmora " << version::kText << "\n";
    return 0;
  }
  if (options.listCards || options.listTreasures) {
    return runCatalogListing(options, std::cout, std::cerr);
  }
  try {
    if (!options.icons.empty()) return writeIcons(options);
    if (!options.renderClips.empty()) return renderClips(options.renderClips, std::cout);
    // The watch's replay keeps its log in its own folder, beside the player's game.
    Options logged = options;
    if (options.watch)
      logged.dataDir = std::filesystem::path(options.replay).parent_path().string();
    engine::openLogFile(Game::foldersFor(logged).state + "/velmora.log");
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
