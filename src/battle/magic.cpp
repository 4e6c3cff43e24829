/*
 * Plays a spell as one tween sequence and applies its effect in the middle. start lifts the object
 * above its drop point and lets it fall back; the landing callback calls resolve, which finds
 * units with an overlap circle and hands them amounts worked out by the combat rules. The object
 * destroys itself after the closing fade. The card id, side, refs and position must be set before
 * start, which takes the current position as the drop point.
 */
#include "battle/magic.h"

#include <algorithm>

#include "battle/battle_layers.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/card_catalog.h"
#include "core/game_context.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "presentation/se_manager.h"
#include "rules/combat.h"

namespace {
constexpr float kFallHeight = 3;
constexpr float kFallSeconds = 1;
constexpr float kFadeSeconds = 0.5f;
constexpr float kExpandScale = 11;

// Zero fields are skipped, so a spell touches only what it names. Sleep, power and attack speed
// add to what the unit already has: a sleep of 2 on a unit with 1 left makes 3.
void apply(Unit& u, const rules::MagicBlow& b) {
  if (b.damage != 0) u.decreaseHp(b.damage, {0, 0, 0}, false, false, false);
  if (b.poison != 0) u.increasePoison(b.poison);
  if (b.sleep != 0) u.sleep += static_cast<float>(b.sleep);
  if (b.addPower != 0) u.powerBuff += b.addPower;
  if (b.addAttackSpeed != 0) u.attackSpeedBuff += b.addAttackSpeed;
}
}  // namespace

void Magic::start() {
  cardData = context_.cards().getCardData(cardId);
  engine::GameObject& self = gameObject();
  const engine::Vec3 p = self.position();
  self.setPosition({p.x, p.y + kFallHeight, 0});
  if (isEnemyMagic) {
    searchLayer = battle_layers::kFriendLayer;
    aidSearchLayer = battle_layers::kEnemyLayer;
  }
  auto* g = self.getBehaviourInChildren<engine::Graphic>();
  if (auto* sprite = dynamic_cast<engine::Sprite*>(g); sprite && cardData) {
    sprite->setPicture(cardData->spellPicture());
  }
  if (g) g->setAlpha(std::min(g->alpha(), 0.3f));

  // The callbacks hold a Ref and test it, so one that runs after this object is gone does nothing.
  engine::Ref<Magic> ref(this);
  auto s = engine::sequence(self);
  auto fall = engine::doMove(self, {p.x, p.y, 0}, kFallSeconds);
  fall->setEase(engine::Ease::InQuad);
  s->append(fall);
  if (g) s->join(engine::doFade(*g, 1, kFallSeconds));
  s->appendCallback([ref] {
    if (ref) ref->resolve();
  });
  // The blow has already landed; this last half second is for show and brings the whole sequence
  // to 1.5 s.
  s->append(engine::doScale(self, kExpandScale, kFadeSeconds));
  if (g) s->join(engine::doFade(*g, 0, kFadeSeconds));
  s->onComplete([ref] {
    if (ref) ref->gameObject().destroy();
  });
}

void Magic::resolve() {
  if (!cardData) return;
  attack();
  // The attack comes first: when the player's spell strikes both sides, the run's units take the
  // blow before its barrier and healing reach them.
  if (cardData->isAid) aid();
  if (!isEnemyMagic) notRangeEffect();
  if (auto* player = refs.sounds.get()) player->playOneShot(se);
}

std::vector<Unit*> Magic::unitsAround(const std::string& layer) const {
  std::vector<Unit*> out;
  auto* world = engine().getSystem<engine::physics::PhysicsWorld>();
  if (!world) return out;
  const int number = layer == battle_layers::kFriendLayer ? battle_layers::kFriendLayerNum
                                                          : battle_layers::kEnemyLayerNum;
  for (auto* c : world->overlapCircle(gameObject().position().xy(), cardData->magicRange, number)) {
    if (auto* u = c->gameObject().getBehaviour<Unit>()) out.push_back(u);
  }
  return out;
}

void Magic::attack() {
  const CardData& c = *cardData;
  const rules::MagicBlow raw{c.power, c.poison, c.sleep, c.addPower, c.addAttackSpeed};
  const rules::MagicBlow withBonuses = rules::magicBlow(raw, isEnemyMagic, context_.run.effects());
  for (Unit* u : unitsAround(searchLayer)) apply(*u, withBonuses);
  if (c.isEnemyAndFriend) {
    // The run's own units take the spell as printed.
    for (Unit* u : unitsAround(battle_layers::kFriendLayer)) apply(*u, raw);
  }
}

void Magic::aid() {
  const CardData& c = *cardData;
  const int barrier = rules::magicBarrier(c.barrier, isEnemyMagic, context_.run.effects());
  for (Unit* u : unitsAround(aidSearchLayer)) {
    if (barrier != 0) u->barrier += static_cast<float>(barrier);
    if (c.heal != 0) u->increaseHp(c.heal);
  }
}

void Magic::notRangeEffect() {
  const CardData& c = *cardData;
  engine::GameObject* heroObject = refs.hero.get();
  auto* hero = heroObject ? heroObject->getBehaviour<PlayerUnit>() : nullptr;
  if (!hero) return;
  const rules::TreasureEffects& effects = context_.run.effects();
  if (c.concentration != 0) {
    hero->energyRateFactor += rules::concentrationRise(c.concentration, effects);
  }
  // The cost goes past the hero's barrier, and energyGain counts only on a card that has an HP
  // cost.
  if (c.hpCost != 0) {
    const int cost = rules::hpCost(context_.run.maxHp(), c.hpCost, effects);
    hero->decreaseHp(cost, {0, 0, 0}, false, true, false);
    hero->increaseEnergy(static_cast<float>(c.energyGain));
  }
}
