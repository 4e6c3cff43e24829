// The scene changes of the game: new run, resume, next stage, leaving a shop, back to the
// title and the ending. Each fades the scene out (and the music when asked) before loading.
#pragma once

#include <string>

#include "core/scene_flow.h"
#include "engine/engine.h"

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

  /// Fades out (and the music when asked), starts a new run in `mode` when asked, then loads
  /// `scene`. Without a fade panel the change still happens, uncovered.
  void changeScene(const std::string& scene, bool fadeMusic, bool newRun, Mode mode);

 private:
  void playStairs();
  engine::Engine& engine_;
  GameContext& context_;
};

/// Installs the game's flow on `engine` and hands it to `context`.
GameFlow& installFlow(engine::Engine& engine, GameContext& context);

}  // namespace scenes
