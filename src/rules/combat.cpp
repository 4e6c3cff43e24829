/*
 * Works out combat numbers from plain arguments and keeps no state; poisonTick alone changes what
 * it is given. Where a function takes a side flag, treasure bonuses go to the friendly side only.
 */
#include "rules/combat.h"

#include <algorithm>

namespace rules {

int unitAttack(const Attacker& a, const TreasureEffects& effects, int releasePower) {
  int power = a.power;
  if (a.isFriend) {
    if (a.kind == UnitKind::Flying) power += effects.flyingAttack;
    // The hero shoots, but the shooters' bonus is for the cards.
    if (a.kind == UnitKind::Shooter && !a.isHero) power += effects.shooterAttack;
    if (a.kind == UnitKind::Fighter) power += effects.fighterAttack;
    if (a.isStarterFamily) power += effects.starterAttack;
    if (a.isHero) power += effects.heroAttack + releasePower;
  }
  // powerBuff lies outside the friend check, so enemies get it too. A friendly starter-family
  // Fighter with power 10, bonuses 2 and 1 and buff 3 reaches 16.
  return power + a.powerBuff;
}

float attackRate(float attackSpeedBuff, bool isHero, const TreasureEffects& effects) {
  float rate = 1 + attackSpeedBuff;
  // The bonuses add up instead of multiplying: 0.5 and 0.2 give 1.7, not 1.8.
  if (isHero) rate += effects.heroAttackRate;
  return rate;
}

int extraHitPoison(bool isFriend, const TreasureEffects& effects) {
  return isFriend ? effects.poisonBonus : 0;
}

int shotSleep(int cardSleep, bool isFriend, const TreasureEffects& effects) {
  return cardSleep + (isFriend ? effects.sleepBonus : 0);
}

float shellBarrierAfterHit(float barrier, bool isFriend, const TreasureEffects& effects) {
  barrier += kShellBarrierPerHit;
  // Added apart, as the barrier has always risen in two steps.
  if (isFriend && effects.barrierBonus != 0) barrier += static_cast<float>(effects.barrierBonus);
  return barrier;
}

MagicBlow magicBlow(const MagicBlow& card, bool isEnemyMagic, const TreasureEffects& effects) {
  MagicBlow blow = card;
  if (isEnemyMagic) return blow;
  // A bonus only strengthens an effect the card already has, so a pure damage card gains no poison
  // or sleep.
  if (blow.damage != 0) blow.damage += effects.magicDamageBonus;
  if (blow.poison != 0) blow.poison += effects.poisonBonus;
  if (blow.sleep != 0) blow.sleep += effects.sleepBonus;
  return blow;
}

int magicBarrier(int cardBarrier, bool isEnemyMagic, const TreasureEffects& effects) {
  if (isEnemyMagic || cardBarrier == 0) return cardBarrier;
  return cardBarrier + effects.barrierBonus;
}

float concentrationRise(int cardPercent, const TreasureEffects& effects) {
  return static_cast<float>(cardPercent + effects.concentrationBonus) / 100;
}

int hpCost(int maxHp, int cardPercent, const TreasureEffects& effects) {
  // A percent of 0 counts as unset and means full cost. With maxHp 80, share 50 and card 30,
  // 120000 / 10000 gives 12; fractions are dropped.
  const long long share = effects.hpCostPercent != 0 ? effects.hpCostPercent : 100;
  const long long cost = std::max(0LL, static_cast<long long>(maxHp) * share * cardPercent / 10000);
  return static_cast<int>(cost);
}

int poisonTick(int& stacks, float& clock, float dt) {
  if (stacks <= 0) return 0;
  clock += dt;
  if (clock < kPoisonTickSeconds) return 0;
  // Subtracting carries surplus time into the next tick. Each call deals at most one, and 3 stacks
  // deal 3, 2, then 1.
  clock -= kPoisonTickSeconds;
  const int damage = stacks;
  stacks -= 1;
  return damage;
}

int feastHeal(bool isBoss, int hpMax) { return isBoss ? 20 : hpMax / 2; }

int bossClearHeal(int maxHp) { return maxHp / 2; }

float rosterDelay(int cost, bool hardMode) {
  float delay = static_cast<float>(cost);
  // A cost of 5 gives a delay of 4 in hard mode.
  if (hardMode) delay *= 0.8f;
  return delay;
}

}  // namespace rules
