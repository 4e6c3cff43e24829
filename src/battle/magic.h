// A magic card's effect: falls onto its drop point for 1 s, resolves once (an area attack on
// the other side, an optional area aid on its own side, and for the player's magic the effects
// on the hero), then expands and fades away.
#pragma once

#include <string>

#include "battle/battle_refs.h"
#include "core/ids.h"
#include "engine/math.h"
#include "engine/object.h"

struct CardData;
struct GameContext;
class Unit;

class Magic : public engine::Behaviour {
 public:
  /// The card comes from the context's catalog; the treasure bonuses from its run.
  explicit Magic(GameContext& context) : context_(context) {}

  const CardData* cardData = nullptr;
  /// Set by the creator before start.
  CardId cardId = CardId::Hammer1;
  /// Cast by the enemy side (the origin boss); set before start.
  bool isEnemyMagic = false;
  std::string searchLayer = "Enemy";
  std::string aidSearchLayer = "Friend";
  /// Always zero: magic never hits from behind.
  engine::Vec3 unitDir;
  std::string se = "magic_land";
  /// The battle's hero and sound player, handed in by the maker.
  BattleRefs refs;

  void start() override;
  /// Resolves the effect at the current position (the landing step).
  void resolve();

 private:
  void attack();
  void aid();
  void notRangeEffect();
  std::vector<Unit*> unitsAround(const std::string& layer) const;
  GameContext& context_;
};
