// What the dialogue asks of the battle manager, handed to the talk by the battle's builder
// (TalkManager::useBattle). The battle manager implements this next to its own interface.
#pragma once

#include "core/ids.h"
#include "engine/math.h"

class TalkBattle {
 public:
  virtual ~TalkBattle() = default;
  /// Clears `isPaused`: the battle goes on after a conversation.
  virtual void resumeFromTalk() = 0;
  /// Puts an enemy of `id` on the field at `position`, free and silent
  /// (`summonUnit(position, id, 0, false, false)`), and counts it as a remaining enemy
  /// (`addRemainEnemyNum()`).
  virtual void summonTalkEnemy(engine::Vec3 position, CardId id) = 0;
  /// Shows the game-over panel.
  virtual void startGameOver() = 0;
};
