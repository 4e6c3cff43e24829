// Where the game goes next. Behaviours ask for a change here; the scenes layer carries it out
// (fades, music, loading the scene), so no behaviour needs to know how a scene is built.
#pragma once

#include "core/save_data.h"

class SceneFlow {
 public:
  virtual ~SceneFlow() = default;
  /// After a won battle: the next stage's battle, or a shop by the shop rule.
  virtual void toNextStage() = 0;
  /// Leaves a shop for the next stage's battle.
  virtual void leaveShop() = 0;
  /// Counts a run, drops any suspended one and starts `mode` from its first scene.
  virtual void startNewGame(Mode mode) = 0;
  /// Takes the suspended run and goes on from its stage.
  virtual void resumeSuspendedGame() = 0;
  /// Back to the title, keeping the run as suspended when `suspend`.
  virtual void backToTitle(bool suspend) = 0;
  /// The ending after the story boss.
  virtual void toEnding() = 0;
  /// The lost battle once more, after the retry's advert.
  virtual void retryBattle() = 0;
};
