/*
 * Takes a one-frame snapshot of the battle for the bots to judge from. lookAtBattle sorts the
 * living units into hero, box, friends and enemies, then adds the hand; the two searches and the
 * flyer test read only the enemies list it filled. Without a living hero, inBattle is still true
 * and the hero fields keep their defaults.
 */
#include "autoplay/battle_sight.h"

#include <algorithm>

#include "battle/battle_game_manager.h"
#include "battle/deck_control.h"
#include "battle/hand.h"
#include "battle/player_unit.h"
#include "battle/unit.h"

namespace autoplay {

// The result points into enemies, so it lasts only as long as this snapshot and its unchanged
// list; on a tie the earlier unit wins.
const SeenUnit* BattleSight::nearestThreat() const {
  const SeenUnit* best = nullptr;
  float bestDistance = 0;
  for (const auto& e : enemies) {
    const float d = (e.at - hero).length();
    if (!best || d < bestDistance) {
      best = &e;
      bestDistance = d;
    }
  }
  return best;
}

const SeenUnit* BattleSight::summonerTarget() const {
  const SeenUnit* best = nullptr;
  for (const auto& e : enemies)
    if (e.summoner && (!best || e.hp < best->hp)) best = &e;
  return best;
}

bool BattleSight::anyFlyingEnemy() const {
  for (const auto& e : enemies)
    if (e.flying) return true;
  return false;
}

BattleSight lookAtBattle(const engine::Engine& engine) {
  BattleSight sight;
  const auto* manager = engine.firstListed<BattleGameManager>();
  if (!manager || manager->isGameEnd) return sight;
  sight.inBattle = true;
  // The units keep themselves listed in their objects' creation order (one to an object).
  for (const engine::Behaviour* listed : engine.listed(engine::kindOf<Unit>())) {
    const auto* unit = static_cast<const Unit*>(listed);
    const engine::GameObject* o = &unit->gameObject();
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    if (!unit->unitData || unit->getHp() <= 0) continue;
    // A maximum of at least 1 lets callers divide by it for an HP share.
    SeenUnit seen{unit->unitData, o->position().xy(), unit->getHp(), std::max(1, unit->maxHp()),
                  unit->isFlying(), unit->card().abilities.isLarge(),
                  // The spell script calls allies too.
                  unit->card().abilities.isSummoner ||
                      unit->card().abilities.specialAttack == CardData::SpecialAttack::SpellScript};
    // Tested before isFriend, so the hero never lands among the friends.
    if (const auto* hero = dynamic_cast<const PlayerUnit*>(unit)) {
      sight.hero = seen.at;
      sight.heroHp = hero->getHp();
      sight.heroMaxHp = std::max(1, hero->maxHp());
      sight.energy = hero->getEnergy();
    } else if (unit->card().abilities.isChest) {
      sight.box = seen;
    } else if (unit->isFriend) {
      sight.friends.push_back(seen);
    } else {
      sight.enemies.push_back(seen);
    }
  }
  if (const auto* deck = engine.firstListed<DeckControl>()) {
    // Empty slots are skipped but still counted: with slot 0 empty, the next card keeps slot 1,
    // the number PlayCard is matched by. Cards costing more than the energy stay in.
    for (int slot = 0; slot < static_cast<int>(deck->handScripts.size()); ++slot) {
      const Hand* hand = deck->handScripts[static_cast<size_t>(slot)].get();
      if (hand && hand->cardData && hand->gameObject().activeInHierarchy())
        sight.hand.push_back({slot, hand->cardData});
    }
  }
  return sight;
}

}  // namespace autoplay
