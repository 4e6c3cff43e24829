// The hero: the unit at the bottom of the field whose HP is the run's HP. Owns the battle's
// energy, which fills over time and pays for the cards of the hand.
#pragma once

#include <cstdint>
#include <string>

#include "battle/unit.h"
#include "rules/energy.h"

class PlayerUnit : public Unit {
 public:
  float energy = 0;
  static constexpr float kEnergyMax = rules::kEnergyMax;
  /// Regeneration rate factor; raised by treasures and concentration magic for the battle.
  float energyRateFactor = 1;
  std::string deadSe = "hero_defeat";
  /// Set true by the defeat; the picture shows the fallen pose.
  bool isDead = false;

  /// The last hit that cost the hero HP and came from a unit: counted, so a watcher sees each
  /// new one.
  struct Hurt {
    std::uint32_t count = 0;
    CardId attacker = CardId::Player;
    engine::Vec3 from;
  };
  Hurt lastHurt;

  explicit PlayerUnit(GameContext& context) : Unit(context) {
    cardId = CardId::Player;
    isFriend = true;
  }

  void start() override;
  void update() override;

  float getEnergy() const { return energy; }
  /// Pays `cost`; at or below 0 the energy is 0 and the underflow is logged.
  void decreaseEnergy(float cost);
  void increaseEnergy(float val);

  /// The unit rule, then the run's HP follows and the battle counts as damaged.
  int decreaseHp(int damage, engine::Vec3 attackDir, bool isShot, bool ignoresBarrier,
                 bool isPoison) override;
  /// The hero's fall is driven by the battle manager.
  void dead() override {}
  /// The defeat: hides the HP bar, plays the fall and 1 s later the burst.
  void deadPlayerAct();
};
