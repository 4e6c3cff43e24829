// What a bot sees of a battle in one frame: the hero, the hand it can pay, the units of both
// sides and the treasure box, read from the scene's objects and never changed.
#pragma once

#include <optional>
#include <vector>

#include "core/card_data.h"
#include "engine/engine.h"
#include "engine/math.h"

namespace autoplay {

struct SeenUnit {
  const CardData* card = nullptr;
  engine::Vec2 at;
  int hp = 0;
  int maxHp = 1;
  bool flying = false;
  bool boss = false;
  /// A summoner of a boss stage (a cat, or the origin calling its allies): it brings new
  /// enemies every few seconds.
  bool summoner = false;
};

struct HandCard {
  int slot = 0;
  const CardData* card = nullptr;
};

struct BattleSight {
  bool inBattle = false;
  engine::Vec2 hero;
  int heroHp = 0;
  int heroMaxHp = 1;
  float energy = 0;
  std::vector<HandCard> hand;
  std::vector<SeenUnit> enemies;  ///< without the box
  std::vector<SeenUnit> friends;  ///< without the hero
  std::optional<SeenUnit> box;

  /// The enemy closest to the hero, if any.
  const SeenUnit* nearestThreat() const;
  /// The summoner to go for (the weakest), if any.
  const SeenUnit* summonerTarget() const;
  bool anyFlyingEnemy() const;
};

/// Null-safe snapshot of the running battle (inBattle false elsewhere).
BattleSight lookAtBattle(const engine::Engine& engine);

/// The part of the field where cards are played, world units.
inline constexpr float kFieldHalfWidth = 3.2f;
inline constexpr float kFieldBottom = -3.0f;
inline constexpr float kFieldTop = 5.0f;

/// How far a friendly unit may be from the box to count as near it.
inline constexpr float kNearBoxDistance = 2.0f;

}  // namespace autoplay
