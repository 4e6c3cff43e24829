#include "battle/unit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "battle/battle_effects.h"
#include "battle/battle_host.h"
#include "battle/battle_layers.h"
#include "battle/bullet.h"
#include "battle/field_view.h"
#include "battle/floating_texts.h"
#include "battle/hud/battle_pictures.h"
#include "core/card_catalog.h"
#include "core/game_context.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "engine/required_refs.h"
#include "engine/ui/gauge.h"
#include "play/hints.h"
#include "presentation/motions.h"
#include "presentation/se_manager.h"
#include "rules/combat.h"
#include "rules/handicaps.h"

using CardType = CardData::CardType;
using engine::Vec3;

namespace {
// An enemy marching on the hero goes straight down until it is this close in height.
constexpr float kMarchHeight = 3;
// Over the bases, under every unit's picture.
constexpr int kRimOrder = 1;

rules::UnitKind kindOf(CardType type) {
  switch (type) {
    case CardType::Fighter:
      return rules::UnitKind::Fighter;
    case CardType::Shooter:
      return rules::UnitKind::Shooter;
    case CardType::Flying:
      return rules::UnitKind::Flying;
    default:
      return rules::UnitKind::Other;
  }
}
}  // namespace

bool Unit::hasParts() const {
  return engine::requireRefs("Unit", {{"spriteObject", bool(spriteObject)},
                                      {"attackPosObject", bool(attackPosObject)},
                                      {"flyPosObject", bool(flyPosObject)},
                                      {"barrierObject", bool(barrierObject)},
                                      {"friendCircleObject", bool(friendCircleObject)},
                                      {"electricObject", bool(electricObject)},
                                      {"animator", bool(animator)}});
}

void Unit::onAttach() {
  listedIn_ = &engine();
  listedIn_->enlist(engine::kindOf<Unit>(), *this);
}

Unit::~Unit() {
  if (listedIn_) listedIn_->delist(engine::kindOf<Unit>(), *this);
}

void Unit::start() {
  if (!hasParts()) {
    // Not built by its template: it could neither show nor take a hit.
    gameObject().destroy();
    return;
  }
  unitData = context->cards().getCardData(cardId);
  if (!unitData) {
    // The catalog has logged the missing record; a unit without a card cannot fight.
    gameObject().destroy();
    return;
  }
  hp = maxHp();
  speed = card().speed;

  engine::Engine& e = engine();
  if (canvasObject && !hpUi) hpUi = battle_effects::makeHpBar(*canvasObject.get(), isFriend);

  if (auto* sprite = spriteObject->getBehaviour<engine::Sprite>()) {
    sprite->setPicture(card().sprite);
    if (card().abilities.isLarge()) sprite->size = {1.6f, 1.6f};
  }
  if (motions::isAnimationSet(card().animationSet)) animator->animationSet = card().animationSet;
  auto* b = body();
  if (isFlying()) {
    flyPosObject->setLocalPosition({0, 0, 0});
    engine::doLocalMove(*flyPosObject.get(), {0, 0.2f, 0}, 1)
        ->setEase(engine::Ease::InQuad)
        .setLoops(-1, engine::LoopType::Yoyo);
    friendCircleObject->setLocalPosition({0, -1, 0});
    if (b) {
      b->setMass(0.1f);
      b->setFlying(true);
    }
    // Flyers draw above the ground units.
    if (auto* sprite = spriteObject->getBehaviour<engine::Sprite>()) sprite->sortingOrder += 1;
  }
  if (card().abilities.isBoss && b) b->setMass(10);
  for (auto* collider : gameObject().getBehaviours<engine::physics::CircleBody>()) {
    collider->setOwner(this);
  }

  if (isFriend) {
    gameObject().setLayer(battle_layers::kFriendLayerNum);
    searchLayer = battle_layers::kEnemyLayer;
  } else {
    gameObject().setLayer(battle_layers::kEnemyLayerNum);
    searchLayer = battle_layers::kFriendLayer;
  }
  // The side shows in the base's shape and brightness too, not in its hue alone.
  battle_pictures::install(e);
  if (auto* base = friendCircleObject->getBehaviour<engine::Sprite>()) {
    base->picture = isFriend ? battle_pictures::kFriendBase : battle_pictures::kFoeBase;
    base->setColor(engine::Color::white());
    if (!isFriend) base->size = {1.2f, 0.55f};
  }
  showSide();
  searchLayerNumber_ = searchLayer == battle_layers::kEnemyLayer ? battle_layers::kEnemyLayerNum
                                                                 : battle_layers::kFriendLayerNum;
  if (card().isFixedPosition && b) b->setFrozen(true);
  if (!isFriend && card().abilities.isChest) hints::notice(e, *context, HintId::Chest);
  if (!isFriend && isFlying()) hints::notice(e, *context, HintId::Flyer);
}

void Unit::showSide() {
  auto* sprite = spriteObject->getBehaviour<engine::Sprite>();
  if (!sprite) return;
  engine::Engine& e = engine();
  if (engine::GameObject* rim = rimObject.get()) {
    const std::string picture = battle_pictures::rimPicture(e, sprite->picture);
    auto* rimSprite = rim->getBehaviour<engine::Sprite>();
    if (rimSprite && !picture.empty()) {
      rimSprite->picture = picture;
      rimSprite->size = sprite->size * battle_pictures::rimScale(e, sprite->picture);
      // Behind every unit's picture, a flyer's too: in a crowd a rim shows where nothing covers
      // it, never over a neighbour's body, where it would speak for the wrong unit.
      rimSprite->sortingOrder = kRimOrder;
      rimSprite->setColor(isFriend ? battle_pictures::kFriendSide : battle_pictures::kFoeSide);
      rim->setActive(true);
    }
  }
  engine::GameObject* badge = badgeObject.get();
  auto* badgeSprite = badge ? badge->getBehaviour<engine::Sprite>() : nullptr;
  if (!badgeSprite || cardId == CardId::Player) return;
  badgeSprite->picture = isFriend ? battle_pictures::kFriendBadge : battle_pictures::kFoeBadge;
  // Over every unit's picture (a flyer's over the flyers').
  badgeSprite->sortingOrder = sprite->sortingOrder + 2;
  badge->setLocalPosition({0, -sprite->size.y * 0.22f, 0});
  badge->setActive(true);
}

void Unit::useRefs(const BattleRefs& refs) {
  battleHost = refs.host;
  playerObject = refs.hero;
  canvasObject = refs.canvas;
  seManager = refs.sounds;
}

engine::physics::CircleBody* Unit::body() const {
  return gameObject().getBehaviour<engine::physics::CircleBody>();
}

bool Unit::battlePaused() const {
  auto* battle = battleHost.get();
  return battle && battle->battlePaused();
}

bool Unit::isFlying() const { return unitData && card().cardType == CardType::Flying; }

int Unit::maxHp() const {
  if (cardId == CardId::Player) return context->run.maxHp();
  if (!unitData) return 0;
  return isFriend ? card().hpMax
                  : rules::handicappedEnemyHp(card().hpMax, context->run.handicaps());
}

float Unit::reachOf(const CardData& card) {
  return card.cardType == CardType::Shooter ? card.shotRange : kMeleeReach;
}

float Unit::getReach() const { return reachOf(card()); }

void Unit::update() { unitStep(); }

void Unit::unitStep() {
  if (!unitData || battlePaused()) return;
  const float dt = time().deltaTime;
  countTimeStatus(dt);
  if (gameObject().destroyPending()) return;  // vanished
  keepBelowFieldTop();
  if (hp <= 0) dead();
  showHpUi(hp, maxHp());

  specialAttackClock += dt;
  switch (card().abilities.specialAttack) {
    case CardData::SpecialAttack::Burst:
      burstSpecialAttack();
      break;
    case CardData::SpecialAttack::SpellScript:
      originSpecialAttack();
      break;
    case CardData::SpecialAttack::None:
      break;
  }

  if (sleep > 0) return;
  faceSprite();
  attackClock +=
      rules::attackRate(attackSpeedBuff, cardId == CardId::Player, context->run.effects()) * dt;
  if (card().abilities.isChest) return;

  const float swoopsAfter = card().abilities.swoopsAfter;
  if (!isFriend && swoopsAfter > 0 && !swooping && isFlying()) {
    unhurtClock += dt;
    swooping = unhurtClock >= swoopsAfter;
  }
  float range = kSearchRange;
  if (card().abilities.isBoss) {
    range = card().cardType == CardType::Shooter ? card().shotRange : kMeleeReach;
  }
  Unit* target = swooping ? nullptr : searchNearObject(range);
  if (!target) {
    if (isFriend) {
      setLoopPose("idle");
      if (card().abilities.isSummoner) summon();
      return;
    }
    target = playerObject ? playerObject->getBehaviour<Unit>() : nullptr;
    if (!target || target == this) return;
  }
  targetObject = target->gameObject();
  unitDir = target->gameObject().position() - gameObject().position();
  if (card().abilities.isSummoner) {
    summon();
    return;
  }
  if (unitDir.length() <= getReach()) {
    setLoopPose("idle");
    attack(unitDir, *target);
    return;
  }
  setLoopPose("walk");
  walk(*target, dt);
}

void Unit::setLoopPose(const char* state) {
  engine::Animator* a = animator.get();
  if (!a->started()) return;
  const std::string_view now = a->currentState();
  if (now != state && (now == "idle" || now == "walk")) a->play(state);
}

void Unit::faceSprite() {
  Vec3 s = spriteObject->localScale();
  const float x = std::abs(s.x);
  // The animals of the emoji font look to the left: mirrored, they look right.
  s.x = unitDir.x > 0 ? -x : x;
  spriteObject->setLocalScale(s);
}

void Unit::walk(const Unit& target, float dt) {
  const Vec3 own = gameObject().position();
  Vec3 dir;
  const bool towardsHero = &target.gameObject() == playerObject.get();
  const float heroY = target.gameObject().position().y;
  if (towardsHero && std::abs(own.y - heroY) >= kMarchHeight) {
    dir = own.y >= heroY ? Vec3{0, -1, 0} : Vec3{0, 1, 0};
  } else {
    dir = unitDir.normalized();
  }
  gameObject().setPosition({own.x + dir.x * speed * dt, own.y + dir.y * speed * dt, own.z});
}

void Unit::keepBelowFieldTop() {
  const BattleHost* battle = battleHost.get();
  if (!battle) return;
  const Vec3 own = gameObject().position();
  const float top = battle->fieldTop();
  if (own.y > top) gameObject().setPosition({own.x, top, own.z});
}

namespace {
// What one search works with, shared by every unit's search on this thread (the simulator runs
// battles side by side): buffers of each unit's own would be a few more cache lines to fetch
// per unit and frame in a large battle.
struct SearchScratch {
  std::vector<engine::physics::NearbyBody> nearby;
  struct Candidate {
    float distance;
    std::uint32_t hit;  // place in `nearby`
  };
  std::vector<Candidate> candidates;
  std::vector<engine::physics::NearbyBody> tied;
};
thread_local SearchScratch searchScratch;
}  // namespace

Unit* Unit::searchNearObject(float range) {
  auto* world = engine().getSystem<engine::physics::PhysicsWorld>();
  if (!world) return nullptr;
  const Vec3 own = gameObject().position();
  const bool fighter = card().cardType == CardType::Fighter;
  SearchScratch& s = searchScratch;
  // The nearest from the grid; among equally near ones the first in the broad phase's order,
  // as it always was, so the choice never depends on the grid. A body's owner is a started
  // unit (it sets itself once it has its card).
  world->nearbyCircle(own.xy(), range, searchLayerNumber_, s.nearby);
  // The distances first and the ties after: a crowd's many near-equal distances made the
  // one-pass minimum a guess at every step.
  s.candidates.clear();
  float bestDistance = std::numeric_limits<float>::max();
  // Read once: the pushes below could change the vectors as far as the compiler can tell.
  const engine::physics::NearbyBody* hits = s.nearby.data();
  const auto count = static_cast<std::uint32_t>(s.nearby.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto& hit = hits[i];
    auto* u = static_cast<Unit*>(hit.owner);
    // A unit's body is on the flying level exactly when its card flies (set at its start),
    // so a fighter passes over flyers without reading them.
    if (!u || u == this || (fighter && hit.flying) || hit.object->destroyPending()) continue;
    const float d = Vec3::distance(own, hit.object->position());
    s.candidates.push_back({d, i});
    bestDistance = d < bestDistance ? d : bestDistance;
  }
  s.tied.clear();
  for (const auto& c : s.candidates) {
    if (c.distance == bestDistance) s.tied.push_back(hits[c.hit]);
  }
  if (s.tied.empty()) return nullptr;
  auto* first = s.tied.size() == 1 ? s.tied.front().body : world->firstReported(s.tied);
  return static_cast<Unit*>(first->owner());
}

int Unit::attackWithBonuses(int power) const {
  rules::Attacker a;
  a.power = power;
  a.isFriend = isFriend;
  a.kind = kindOf(card().cardType);
  a.isHero = cardId == CardId::Player;
  a.isStarterFamily = card().abilities.isStarter;
  a.powerBuff = powerBuff;
  const int attack = rules::unitAttack(a, context->run.effects(), context->run.releasePower());
  return isFriend ? attack : rules::handicappedEnemyAttack(attack, context->run.handicaps());
}

void Unit::attack(Vec3 heading, Unit& target) {
  if (attackClock < card().attackSpeed) return;
  attackClock = 0;

  attackPosObject->setLocalPosition({0, 0, 0});
  if (attackTweener) attackTweener->kill();
  attackTweener =
      engine::doPunchPosition(*attackPosObject.get(), heading.normalized() * 0.25f, 0.2f, 10, 1);
  if (engine::Animator* a = animator.get(); a->started()) {
    const engine::Vec3 f = heading.normalized();
    a->forward = {f.x, f.y};
    a->playOnce("attack");
  }
  const int damage = attackWithBonuses(card().power);

  if (card().cardType == CardType::Shooter) {
    if (!spawner) return;
    Bullet& bullet =
        spawner->makeBullet(engine(), refs(), gameObject().position(), gameObject().parent());
    bullet.targetObject = target.gameObject();
    bullet.setPower(damage);
    bullet.source = cardId;
    bullet.shooter = gameObject();
    bullet.shotFrom = gameObject().position();
    if (card().abilities.splashRadius > 0) {
      bullet.splashRadius = card().abilities.splashRadius;
      if (!isFriend) bullet.searchLayer = battle_layers::kFriendLayer;
    }
    if (card().abilities.onHit == CardData::HitEffect::Sleep) {
      bullet.sleep = rules::shotSleep(card().sleep, isFriend, context->run.effects());
    }
    bullet.flyerBonus = card().abilities.flyerBonus;
    return;
  }

  target.hitSource = cardId;
  target.hitFrom = gameObject().position();
  target.hitFromKnown = true;
  const int left = target.decreaseHp(damage, unitDir, false, false, false);
  playSe(attackSe);
  if (left == 0 && card().abilities.feastsOnKill) {
    increaseHp(rules::feastHeal(card().abilities.isBoss, card().hpMax));
    powerBuff += card().power;
  }
  if (card().abilities.onHit == CardData::HitEffect::Poison) {
    target.increasePoison(card().poison);
    const int extra = rules::extraHitPoison(isFriend, context->run.effects());
    if (extra != 0) target.increasePoison(extra);
  }
}

void Unit::summon() {
  if (attackClock < card().attackSpeed) return;
  auto* gm = battleHost.get();
  if (!gm) return;
  const Vec3 p = gameObject().position();
  const Vec3 at = isFriend ? Vec3{p.x, p.y + 1, p.z} : Vec3{p.x, p.y - 1, p.z};
  int cost = 0;
  gm->summonUnitRandom(at, card().rank, cost, isFriend);
  attackClock = card().attackSpeed - 2.0f * static_cast<float>(cost);
}

void Unit::playSe(const std::string& clip) {
  if (auto* se = seManager.get()) se->playOneShot(clip);
}

void Unit::spawnDeathBurst() { battle_effects::spawnDeathBurst(engine(), gameObject().position()); }

void Unit::showHpUi(int currentHp, int hpMax) {
  engine::GameObject* bar = hpUi.get();
  if (!bar || hpMax <= 0) return;
  // A chest always shows its HP and how long it stays.
  const bool box = card().abilities.isChest;
  if ((currentHp < hpMax || box) && !bar->activeSelf()) bar->setActive(true);
  if (!bar->activeSelf()) return;
  const Vec3 p = gameObject().position();
  const engine::Vec2 at = field_view::worldToCanvas(*canvasObject.get(), {p.x, p.y + 0.5f, 0});
  bar->setLocalPosition({at.x, at.y, 0});
  // Most frames the HP has not changed: leave the gauge and its fill picture (elsewhere in
  // memory) alone.
  const float shown = static_cast<float>(currentHp) / static_cast<float>(hpMax);
  if (shown != hpShown_) {
    if (auto* gauge = hpGauge_.of(*bar)) gauge->setValue(shown);
    hpShown_ = shown;
  }
  if (box) {
    auto* gm = battleHost.get();
    const float left = isVanishing ? vanishingTimer : (gm ? gm->chestSecondsLeft() : -1);
    battle_effects::setHpBarNote(
        *bar, left >= 0
                  ? std::to_string(static_cast<int>(std::ceil(left))) + context->text("秒", "s")
                  : "");
  }
}

void Unit::showDamageUi(int val, const DamageLook& look) {
  engine::GameObject* canvas = canvasObject.get();
  if (!canvas) return;
  const Vec3 p = gameObject().position();
  const engine::Vec2 at = field_view::worldToCanvas(*canvas, p);
  FloatingTexts::of(*canvas).popNumber(at, val, look);
}
