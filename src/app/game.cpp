#include "app/game.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/icon.h"
#include "core/history_table.h"

#include "app/already_running.h"
#include "app/catalog_listing.h"
#include "app/clip_export.h"
#include "app/dev_loops.h"
#include "app/japanese_texts.h"
#include "app/replay_window.h"
#include "app/screenshot.h"
#include "app/window_loop.h"
#include "app/window_settings.h"
#include "core/card_list.h"
#include "core/catalog_pictures.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "core/settings.h"
#include "core/treasure.h"
#include "engine/audio/backend.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/platform/frontend.h"
#include "engine/platform/png.h"
#include "engine/random.h"
#include "play/action_log.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/game_audio.h"
#include "presentation/backdrops.h"
#include "presentation/sound_levels.h"
#include "scenes/log_start.h"
#include "scenes/recording_viewer.h"
#include "scenes/scene_flow.h"
#include "scenes/scenes.h"
#include "screens/settings_panel.h"
#include "services/desktop/install_desktop.h"
#include "velmora_settings.h"
#include "velmora_version.h"

namespace app {

namespace {

// The backdrop each first scene shows, painted ahead of the others on a first start.
std::string firstBackdropOf(const std::string& scene) {
  if (scene.empty() || scene == "TitleScene") return "bg.universe";
  if (scene == "BattleScene") return "bg.field1";
  if (scene == "ShopScene") return "bg.field2";
  if (scene == "EndScene") return "bg.field3";
  return "";
}

void createFolder(const std::string& folder, const char* what) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    throw std::runtime_error(std::string("cannot create the ") + what + " \"" + folder +
                             "\": " + ec.message());
  }
}

/// Makes the cache folder and proves it can be written; on failure says so once and returns
/// "": the game then runs without a cache (pictures and sounds made anew each start).
std::string usableCacheFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string why = ec ? ec.message() : "";
  if (!ec) {
    // Root passes every permission check, so only writing a file tells.
    std::string probe = folder + "/.write-test-XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
      why = std::strerror(errno);
    } else {
      ::close(fd);
      ::unlink(probe.c_str());
    }
  }
  if (why.empty()) return folder;
  engine::logWarning("the cache folder \"" + folder + "\" cannot be used (" + why +
                     "): running without a cache, so pictures and sounds are made anew at "
                     "each start");
  return "";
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
// in one (it holds the folder's lock). A link is removed, never followed: its target is not
// the game's to lock or clear.
void clearOldWatches(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_type kind = fs::symlink_status(folder, ec).type();
  if (kind == fs::file_type::not_found) return;
  if (kind != fs::file_type::directory) {
    engine::logWarning("removed \"" + folder + "\": not a folder of the game's replays");
    fs::remove(folder, ec);
    return;
  }
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_symlink(ec) && entry.is_directory(ec)) {
      try {
        const engine::FolderLock idle(entry.path().string());
      } catch (const std::exception&) {
        continue;  // in use
      }
    }
    fs::remove_all(entry.path(), ec);  // removes a link itself, not what it points to
  }
}

/// The cache's folder for the replays' own folders, made when missing; whatever else stands
/// in its place (a link, a file) is removed first, so nothing made in it lands elsewhere.
std::string watchFolder(const std::string& cache) {
  namespace fs = std::filesystem;
  std::string folder = cache + "/" + kWatchFolder;
  std::error_code ec;
  const fs::file_type kind = fs::symlink_status(folder, ec).type();
  if (kind != fs::file_type::directory && kind != fs::file_type::not_found) fs::remove(folder, ec);
  createFolder(folder, "cache folder");
  return folder;
}

// A file the game keeps (the store and its journal, the lock, the log, the cache) would be
// truncated by the recorder while the game has it open.
void refuseRecordingOverGameFiles(const std::string& record, const engine::UserFolders& folders) {
  for (const std::string* folder : {&folders.data, &folders.cache, &folders.state}) {
    if (engine::isInside(record, *folder))
      throw UsageError("--record cannot write \"" + record +
                       "\": it is inside the game's folder \"" + *folder +
                       "\"; choose a file elsewhere");
  }
}

// The watch's log lies in a folder the history's watch made: <cache>/watch/watch-XXXXXX itself,
// reached through no link, since the folder goes, log and all, when the replay ends.
std::string checkedWatchFolder(const std::string& log, const std::string& cache) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::absolute(log, ec).lexically_normal().parent_path();
  const fs::path watches = fs::path(cache) / kWatchFolder;
  const bool real = fs::symlink_status(folder, ec).type() == fs::file_type::directory &&
                    fs::symlink_status(watches, ec).type() == fs::file_type::directory;
  const bool named = folder.filename().string().rfind("watch-", 0) == 0;
  if (!real || !named || !fs::equivalent(folder.parent_path(), watches, ec)) {
    throw UsageError("--watch takes a log in a folder the history's watch made in \"" +
                     watches.string() + "\"");
  }
  return folder.string();
}

// Draws the asked icons from the game's pictures (the build's --write-icon).
int writeIcons(const Options& options) {
  engine::Engine engine;
  engine::platform::FrontendConfig config;
  config.cacheDir = Game::foldersFor(options).cache;
  config.paintedPictures = backdrops::paintedPictures();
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

void Game::prepareReplay(const engine::UserFolders& own) {
  if (options_.replay.empty()) return;
  // Read and checked whole, before any folder is made or file written; a damaged log stops
  // here, naming its line.
  replayLog_ = play::loadLog(options_.replay);
  scenes::checkLogStart(*replayLog_, options_.replay);
  options_.seed = replayLog_->seed;
  options_.date = replayLog_->date;
  options_.lang = replayLog_->lang;
  options_.scene = replayLog_->scene;
  if (options_.watch) {
    // The watch made this folder for the replay alone; it goes when the replay ends.
    replayFolder_.path = checkedWatchFolder(options_.replay, own.cache);
    return;
  }
  // A folder of its own in the game's cache, never the profile's; the next game clears it
  // should this one be killed. A replay into a folder that holds a profile plays in a copy, so
  // the player's store is never written.
  std::string pattern = watchFolder(own.cache) + "/replay-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the replay");
  replayFolder_.path = pattern;
  const std::string store = own.data + "/velmora.sqlite3";
  std::error_code ec;
  if (!options_.dataDir.empty() && std::filesystem::exists(store, ec))
    engine::SqliteStore::copyFile(store, pattern + "/velmora.sqlite3");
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
      engine_, *context_, options_.scene.empty() ? scene_names::kTitleScene : options_.scene,
      play::LogStart::Session);
  recorder_ = &engine_.addSystem(
      std::make_unique<play::ActionRecorder>(engine_, std::move(start), options_.record));
  if (!recorder_->good()) throw std::runtime_error(options_.record + ": cannot be written");
}

Game::Game(const Options& givenOptions, const std::function<void(GameContext&)>& beforeFirstScene,
           const std::function<void(Catalogs&)>& editCatalogs)
    : options_(givenOptions) {
  const engine::UserFolders own = foldersFor(options_);
  if (!options_.record.empty()) refuseRecordingOverGameFiles(options_.record, own);
  prepareReplay(own);
  const Options& options = options_;
  if (!options.lang.empty()) engine_.device().setLanguageOverride(options.lang);
  // A recorded run keeps the day it began, so a replay sees the same date past midnight.
  if (options.date == 0 && !options.record.empty()) options_.date = engine_.device().localDate();
  if (options.date != 0) engine_.device().setDateOverride(options.date);
  // A broken card or treasure file stops the program here, naming the file, record and field.
  Catalogs loaded = Catalogs::load();
  if (editCatalogs) editCatalogs(loaded);
  catalogs_ = std::make_unique<const Catalogs>(std::move(loaded));
  folders_ = own;
  // A replay keeps its profile and its log in its own folder: the player's game may be running.
  if (!replayFolder_.path.empty()) folders_.data = folders_.state = replayFolder_.path;
  dataDir_ = folders_.data;
  createFolder(dataDir_, "data folder");
  folderLock_ = std::make_unique<engine::FolderLock>(dataDir_);
  folderLock_->takeShowRequest();  // one left by a second start of a game no longer running
  // Only the folder's own game may rotate its log: a refused start leaves the running one's.
  if (options.writeLogFile) engine::openLogFile(folders_.state + "/velmora.log");
  // After the log opens, so that a cache that cannot be used is said there too.
  folders_.cache = usableCacheFolder(folders_.cache);
  const bool haveCache = !folders_.cache.empty();
  if (options.replay.empty() && haveCache) clearOldWatches(folders_.cache + "/" + kWatchFolder);
  store_ = std::make_unique<engine::SqliteStore>(dataDir_ + "/velmora.sqlite3");
  // The history table is made (or a foreign one set aside) as the profile opens, so the file
  // holds it from the first start.
  HistoryTable history(*store_);
  // --lang speaks for this run; otherwise the player's choice, or the device's language.
  const Language device = languageFromCode(engine_.device().language());
  context_ = std::make_unique<GameContext>(
      *catalogs_, *store_,
      options.lang.empty() ? resolveLanguage(Settings::load(*store_).language, device) : device);
  if (options.seed) context_->random.seed(*options.seed);
  engine_.useRandom(context_->random);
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
  frontend.paintedPictures = backdrops::paintedPictures();
  frontend.firstPicture = firstBackdropOf(options.scene);
  ownedFrontend_ = std::make_unique<engine::platform::Frontend>(engine_, frontend);
  frontend_ = ownedFrontend_.get();
  // A card or treasure whose picture is missing stops the program too, rather than drawing
  // nothing.
  catalog::checkSprites(*catalogs_, frontend_->pictures().names());
  // Clips are synthesized once per machine and kept in the cache; headless runs are silent.
  // Compressed renders baked beside the cache (the browser build's) are read by the device.
  engine_.addSystem(std::make_unique<sound::ClipLibrary>(
      haveCache ? folders_.cache + "/audio" : std::string(), engine::audio::decodeWithDevice));
  sound::installAudio(engine_, !options.headless);
  SettingsPanel::applyAtStart(engine_, *store_);
  scenes::registerAll(engine_, *context_);
  if (!options.headless && options.replay.empty() && haveCache) {
    // "Watch" in the history replays a run in a second window of this same program, in a
    // folder of the cache.
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (!ec) {
      const std::string watches = folders_.cache + "/" + kWatchFolder;
      const std::string dataDir = options.dataDir;
      engine_.addSystem(std::make_unique<scenes::RecordingViewer>(
          [self, watches, dataDir](const std::string& log) {
            return openReplayWindow(self, log, watches, dataDir);
          }));
    }
  }
  registerDevLoops(engine_, *context_, *store_);
  std::string first = options.scene.empty() ? scene_names::kTitleScene : options.scene;
  if (!engine_.hasScene(first)) throw UsageError("no scene is called \"" + first + "\"");
  engine::logInfo(std::string("Velmora ") + version::kText + ", seed " +
                  std::to_string(context_->random.currentSeed()) + ", data in " + dataDir_ +
                  ", cache in " + (haveCache ? folders_.cache : std::string("none")));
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
  const std::int64_t rowsBefore = player_ ? HistoryTable(*store_).count() : 0;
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
    const auto rows = HistoryTable(*store_).newestFirst();
    if (static_cast<std::int64_t>(rows.size()) > rowsBefore) {
      static constexpr const char* kResults[] = {"cleared", "lost", "given up"};
      const HistoryRow& row = rows.front();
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
  hooks.showRequested = [this] { return folderLock_->takeShowRequest(); };
  // A replay plays another session's run in a folder of its own: nothing of it is kept.
  if (options_.replay.empty()) hooks.closed = [this] { keepRunOnClose(); };
  if (player_) {
    // The controls of a replay in a window (the watch) follow the run from stage to stage.
    struct SceneLoads : engine::System {
      long count = 0;
      void beforeSceneUnload(engine::Engine&) override { ++count; }
    };
    auto& loads = engine_.addSystem(std::make_unique<SceneLoads>());
    hooks.japanese = context_->language == Language::Japanese;
    hooks.watchQuiet = [this](bool quiet) {
      auto& mixer = sound::audioOf(engine_).mixer();
      if (quiet) {
        sound::applyLevels(mixer, Settings::load(*store_), true);
      } else {
        sound::applyStoredLevels(mixer, *store_);
      }
    };
    hooks.watchProgress = [this, &loads] {
      return WatchProgress{
          context_->run.stage(), loads.count,
          player_->finished() && engine_.time().frameCount >= player_->lastFrame()};
    };
  }
  return runWindowLoop(engine_, frontend(), options_, hooks);
}

bool Game::keepRunOnClose() {
  auto* flow = engine_.getSystem<scenes::GameFlow>();
  return flow && flow->keepRunOnClose();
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
    try {
      const engine::UserFolders folders = Game::foldersFor(options);
      std::cout << "\nfiles:\n  profile  " << folders.data << "/velmora.sqlite3\n  cache    "
                << folders.cache << "/\n  log      " << folders.state << "/velmora.log\n";
    } catch (const std::exception& e) {
      std::cerr << "velmora: " << e.what() << "\n";
      return 1;
    }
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
    if (!options.phraseTable.empty())
      return writePhraseTable(options.phraseSourceDir, options.phraseTable, std::cout);
    options.writeLogFile = true;
    Game game(options);
    return game.run();
  } catch (const UsageError& e) {
    std::cerr << "velmora: " << e.what() << "\n" << usageText();
    return 2;
  } catch (const engine::FolderBusyError& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    tellAlreadyRunning(options, Game::foldersFor(options).data, e.what());
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
