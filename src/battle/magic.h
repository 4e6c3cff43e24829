// A magic card's effect: falls onto its drop point for 1 s, resolves once (an area attack on
// the other side, an optional area aid on its own side, and for the player's magic the effects
// on the hero), then expands and fades away.
#pragma once

#include <string>

#include "core/ids.h"
#include "engine/math.h"
#include "engine/object.h"

class CardList;
struct CardData;
class Unit;

class Magic : public engine::Behaviour {
 public:
  /// The card catalog; the shared one unless a test gives its own.
  const CardList* cardList = nullptr;
  const CardData* cardData = nullptr;
  /// Set by the creator before start.
  CardId cardId = CardId::HAMMER1;
  /// Cast by the enemy side (the origin boss); set before start.
  bool isEnemyMagic = false;
  std::string searchLayer = "Enemy";
  std::string aidSearchLayer = "Friend";
  /// Always zero: magic never hits from behind.
  engine::Vec3 unitDir;
  std::string se = "magic_land";

  void start() override;
  /// Resolves the effect at the current position (the landing step).
  void resolve();

 private:
  void attack();
  void aid();
  void notRangeEffect();
  std::vector<Unit*> unitsAround(const std::string& layer) const;
};
