// The scene changes of the game: new run, resume, next stage, leaving a shop, back to the
// title and the ending. Each fades the scene out (and the music when asked) before loading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/scene_flow.h"
#include "engine/engine.h"
#include "play/action_log.h"

struct GameContext;

namespace scenes {

class GameFlow : public SceneFlow, public engine::System {
 public:
  GameFlow(engine::Engine& engine, GameContext& context) : engine_(engine), context_(context) {}

  void toNextStage() override;
  void leaveShop() override;
  void startNewGame(Mode mode) override;
  void resumeSuspendedGame() override;
  void backToTitle(bool suspend) override;
  void toEnding() override;
  void retryBattle() override;
  /// Today's daily run: its date's seed, Normal rules without the power release. False (and
  /// nothing changes) when today's attempt was already made.
  bool startDailyRun(int yyyymmdd);

  /// Fades out (and the music when asked), starts a new run in `mode` when asked, then loads
  /// `scene`. Without a fade panel the change still happens, uncovered.
  void changeScene(const std::string& scene, bool fadeMusic, bool newRun, Mode mode);

  /// The game is being closed (the window, a signal, the page going away): a run in progress
  /// is kept as suspended, so the next start offers to resume it. In a battle that is the
  /// state the battle began with; between stages, the stage as it stands. True when a run was
  /// kept.
  bool keepRunOnClose();

  /// Called as each scene is about to be built, the old one gone: a run started or resumed
  /// begins its action log here (play::RunLog), before its first scene draws anything.
  void sceneBuilding(const std::string& scene);

 private:
  void playStairs();
  /// Stores `suspension` as the suspended run, with its flags and its seconds played.
  void keepSuspension(const SuspensionData& suspension);
  /// The parts of the run's log kept with its suspension, oldest first; none when none was.
  std::vector<play::ActionLog> keptParts() const;
  /// The run begun by startNewGame: a fresh seed (or the daily one) kept for its history row.
  void beginRun(Mode mode, std::optional<std::uint64_t> dailySeed);
  engine::Engine& engine_;
  GameContext& context_;
  /// The seed the run being started takes when its first scene loads.
  std::optional<std::uint64_t> runSeed_;
  /// The run as it stood before it moved on to the scene that is loading (kept if the game
  /// closes before that scene is built).
  std::optional<SuspensionData> movingFrom_;
  /// Set by a run's start or resume until its first scene is built.
  std::optional<play::LogStart> logBegins_;
  /// A resume's next scene change puts the generator back as the resume left it.
  bool generatorAfterFade_ = false;
};

/// Installs the game's flow on `engine` and hands it to `context`.
GameFlow& installFlow(engine::Engine& engine, GameContext& context);

}  // namespace scenes
