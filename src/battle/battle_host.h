// What the units, shots and hand slots ask of the battle they are in. The battle manager
// implements it; the fighters know only this, so they do not depend on the manager.
#pragma once

#include <limits>
#include <vector>

#include "core/card_data.h"
#include "core/ids.h"
#include "engine/math.h"
#include "engine/object.h"

class BattleHost : public engine::Behaviour {
 public:
  /// The battle is paused for a talk.
  virtual bool battleStopped() const = 0;
  /// The battle has been decided.
  virtual bool battleEnded() const = 0;
  /// Where summoned units and effects are parented; nullptr for the root.
  virtual engine::GameObject* field() const = 0;

  /// Puts the card's units at `at`; `cost` receives the card's cost.
  virtual std::vector<engine::GameObject*> summonUnit(engine::Vec3 at, CardId cardId, int& cost,
                                                      bool isSound, bool isFriend) = 0;
  /// A random unit of the stage table's rank list for `rank` (summoners).
  virtual std::vector<engine::GameObject*> summonUnitRandom(engine::Vec3 at, CardData::Rank rank,
                                                            int& cost, bool isFriend) = 0;
  /// An enemy has fallen.
  virtual void decRemainEnemy() = 0;
  /// A treasure box has broken at `pos`.
  virtual void addPlayerTreasureRandom(engine::Vec3 pos) = 0;
  /// A story boss is down and waits for its defeat talk.
  virtual void bossTalkDead(bool isSheep) = 0;
  /// The hero has taken a hit this battle.
  virtual void heroWasHit() = 0;
  /// The highest a unit may stand: a crowd pushing upwards stops there, so nothing can be shoved
  /// out of everyone's reach above the field.
  virtual float fieldTop() const { return std::numeric_limits<float>::infinity(); }
  /// Game seconds until the treasure box vanishes; negative when not known.
  virtual float chestSecondsLeft() const { return -1; }

  bool battlePaused() const { return battleEnded() || battleStopped(); }
};
