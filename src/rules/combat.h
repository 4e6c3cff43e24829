// The numbers of a fight: a unit's attack with the run's treasures, the hero's attack rate,
// the status effects the run's units and magic give, the concentration rise and the HP cost.
// Treasure bonuses apply to the run's own side only; the callers say which side acts.
#pragma once

#include "rules/treasure_effects.h"

namespace rules {

/// What an attack's bonuses depend on.
enum class UnitKind { Fighter, Shooter, Flying, Other };

struct Attacker {
  int power = 0;
  /// On the run's side (hand units, friendly summons, the hero).
  bool isFriend = false;
  UnitKind kind = UnitKind::Other;
  bool isHero = false;
  /// One of the starter families (dogs, monkeys, pheasants).
  bool isStarterFamily = false;
  /// Power added by magic for this battle.
  int powerBuff = 0;
};

/// The attack of one blow: the card's power with the run's treasures (friends only), the power
/// release (the hero only) and the unit's own buff.
int unitAttack(const Attacker& attacker, const TreasureEffects& effects, int releasePower);

/// The attack clock's rate: 1, the magic buff, and the treasure bonus for the hero.
float attackRate(float attackSpeedBuff, bool isHero, const TreasureEffects& effects);

/// Poison a poisoning blow adds on top of its card's, for the run's units.
int extraHitPoison(bool isFriend, const TreasureEffects& effects);

/// Seconds of sleep a sleeping shot gives.
int shotSleep(int cardSleep, bool isFriend, const TreasureEffects& effects);

/// Seconds of barrier a shelled unit gains from each hit it takes.
inline constexpr float kShellBarrierPerHit = 1;
/// A shelled unit's barrier after a hit: one second more, and the treasure bonus for the run's
/// units.
float shellBarrierAfterHit(float barrier, bool isFriend, const TreasureEffects& effects);

/// Seconds between two ticks of a unit's poison.
inline constexpr float kPoisonTickSeconds = 3;
/// Runs a unit's poison for `dt` seconds: when a tick falls due it returns the tick's damage
/// (the stacks held) and takes one stack off; otherwise 0.
int poisonTick(int& stacks, float& clock, float dt);

/// What one magic card does to every unit in its circle.
struct MagicBlow {
  int damage = 0;
  int poison = 0;
  int sleep = 0;
  int addPower = 0;
  float addAttackSpeed = 0;
};

/// The blow of the run's magic: the treasure bonuses raise only the parts the card has. The
/// enemy's magic strikes as printed.
MagicBlow magicBlow(const MagicBlow& card, bool isEnemyMagic, const TreasureEffects& effects);

/// Seconds of barrier an aid card gives, with the treasure bonus for the run's magic.
int magicBarrier(int cardBarrier, bool isEnemyMagic, const TreasureEffects& effects);

/// The rise of the hero's energy rate from a concentration card (its percent plus the bonus).
float concentrationRise(int cardPercent, const TreasureEffects& effects);

/// The HP an HP-cost card takes: `cardPercent` of the maximum HP, reduced by the treasure share,
/// rounded down.
int hpCost(int maxHp, int cardPercent, const TreasureEffects& effects);

/// What a feasting unit heals when its blow fells the target: a fixed amount for a boss, else
/// half its maximum HP.
int feastHeal(bool isBoss, int hpMax);

// The course of a battle.
/// Gold a broken treasure box pays when no lower-rarity treasure is left to give.
inline constexpr int kBoxFallbackGold = 50;
/// The hero's heal on a won boss stage: half the maximum HP, rounded down.
int bossClearHeal(int maxHp);
/// Seconds before the roster's next entry after one that costs `cost`; shorter in hard modes.
float rosterDelay(int cost, bool hardMode);

}  // namespace rules
