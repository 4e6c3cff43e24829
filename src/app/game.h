// Start-up and the run loop of the program: store, randomness, language, scenes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/program.h"
#include "core/game_context.h"
#include "engine/engine.h"
#include "engine/folder_lock.h"
#include "engine/paths.h"
#include "engine/platform/frontend.h"
#include "engine/store.h"
#include "play/action_log.h"
#include "play/replay.h"

namespace engine::platform {
class Frontend;
}

namespace app {

class Game {
 public:
  /// Locks the data folder, opens the profile store, registers the scenes and loads the first;
  /// throws on a store that cannot open and engine::FolderBusyError when another game has the
  /// folder. `beforeFirstScene` may set the run up first (a development scene that opens
  /// mid-run, tests).
  /// `editCatalogs` (the simulator's switch-off experiments) changes the catalogs once they are
  /// read and checked, before anything sees them.
  explicit Game(const Options& options,
                const std::function<void(GameContext&)>& beforeFirstScene = {},
                const std::function<void(Catalogs&)>& editCatalogs = {});
  ~Game();

  /// Runs until closed (or for the asked frames); returns the exit code.
  int run();
  /// The game is closing by the player's hand: a run in progress is kept to resume (see
  /// scenes::GameFlow::keepRunOnClose). True when one was kept.
  bool keepRunOnClose();
  engine::Engine& engine() { return engine_; }
  engine::SqliteStore& store() { return *store_; }
  GameContext& context() { return *context_; }
  /// Screen, input, pictures and drawing (offscreen until the window loop attaches one).
  engine::platform::Frontend& frontend() { return *frontend_; }
  const std::string& dataDir() const { return dataDir_; }
  const engine::UserFolders& folders() const { return folders_; }

  /// The profile, cache and log folders for `options` (--data-dir holds all three).
  static engine::UserFolders foldersFor(const Options& options);

  /// The log being written (--record) or played back (--replay); null otherwise.
  play::ActionRecorder* recorder() { return recorder_; }
  play::ActionPlayer* player() { return player_; }

 private:
  int runHeadless();
  /// --replay: the log, read and checked whole; its start (seed, date, language, scene)
  /// replaces the options'. A replay plays in a fresh folder of its own in the cache (`own`'s),
  /// with a copy of the store when --data-dir names a folder that has one: it never writes the
  /// player's profile.
  void prepareReplay(const engine::UserFolders& own);
  /// After the store opens: the recorder with the start of the run, or the replay's profile.
  void startRecordOrReplay();
  /// The replay's own data folder, removed when everything else is gone (declared first).
  struct OwnFolder {
    std::string path;
    ~OwnFolder();
  };
  OwnFolder replayFolder_;
  Options options_;
  std::optional<play::ActionLog> replayLog_;
  play::ActionRecorder* recorder_ = nullptr;
  play::ActionPlayer* player_ = nullptr;
  std::string dataDir_;
  engine::UserFolders folders_;
  /// Held before the store opens and released after it closes: one game per data folder.
  std::unique_ptr<engine::FolderLock> folderLock_;
  std::unique_ptr<engine::SqliteStore> store_;
  engine::platform::Frontend* frontend_ = nullptr;
  std::unique_ptr<const Catalogs> catalogs_;
  std::unique_ptr<GameContext> context_;
  engine::Engine engine_;
  std::unique_ptr<engine::platform::Frontend> ownedFrontend_;
};

}  // namespace app
