/*
 * Builds units, spells and bullets as trees of objects with their behaviours attached, leaving the
 * caller to fill in the rest before they start. The links run both ways: a unit holds a pointer to
 * the shared spawner, through which it can reach the bullet and magic builders, and a bullet holds
 * hitUnit, which brings its damage back to a Unit. Battle references are handed to each object as
 * it is made.
 */
#include "battle/battle_prefabs.h"

#include "battle/battle_effects.h"
#include "battle/bullet.h"
#include "battle/magic.h"
#include "battle/unit.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "presentation/motions.h"

using engine::GameObject;
using engine::Vec3;

namespace battle_prefabs {

namespace {
constexpr float kUnitRadius = 0.3f;
using battle_effects::addSprite;

class PrefabSpawner : public UnitSpawner {
 public:
  Bullet& makeBullet(engine::Engine& engine, const BattleRefs& refs, Vec3 at,
                     GameObject* parent) const override {
    // The namespace must be spelled out: the bare name would find this member function first and
    // call itself without end.
    return battle_prefabs::makeBullet(engine, refs, at, parent);
  }
  Magic& makeMagic(engine::Engine& engine, GameContext& context, const BattleRefs& refs, Vec3 at,
                   GameObject* parent) const override {
    return battle_prefabs::makeMagic(engine, context, refs, at, parent);
  }
};
// One stateless spawner serves every unit; it lives as long as the program, so units keep a plain
// pointer and never free it.
const PrefabSpawner kSpawner;

// Does nothing to an object without a Unit. The source and origin of the hit are written before
// decreaseHp, so they are already in place while the damage is dealt.
void hitUnit(const Bullet& bullet, GameObject& object, Vec3 v, int sleep) {
  Unit* u = object.getBehaviour<Unit>();
  if (!u) return;
  u->hitSource = bullet.source;
  // A shooter that still exists is taken where it stands now, not where it fired; shotFrom stands
  // in once it is gone.
  u->hitFrom = bullet.shooter ? bullet.shooter->position() : bullet.shotFrom;
  u->hitFromKnown = true;
  u->decreaseHp(bullet.power, v, bullet.flyerBonus, false, false);
  // Sleep adds up rather than restarting: a unit at 2 hit with 3 goes to 5.
  if (sleep != 0) u->sleep += static_cast<float>(sleep);
}

}  // namespace

// The holders are nested, AttackPos over FlyPos over Pose over Sprite, so the offsets of lunge,
// flight and pose add up without overwriting each other. Ring, barrier and lightning hang from the
// unit itself and stay put while the picture moves.
void buildUnitParts(GameObject& object, Unit& unit) {
  engine::Engine& e = object.engine();
  GameObject& ring = e.createObject("Ring", &object);
  addSprite(ring, "shape.disc", {0.95f, 0.4f}, 0).setColor({0.55f, 0.85f, 1, 0.7f});
  ring.setLocalPosition({0, -0.4f, 0});
  GameObject& attackPos = e.createObject("AttackPos", &object);
  GameObject& flyPos = e.createObject("FlyPos", &attackPos);
  GameObject& pose = e.createObject("Pose", &flyPos);
  GameObject& sprite = e.createObject("Sprite", &pose);
  addSprite(sprite, "", {1.05f, 1.05f}, 2);
  // A child of the picture: it turns, poses and shakes with it.
  GameObject& rim = e.createObject("Rim", &sprite);
  // Sorted one below the picture's 2, so only what sticks out past the picture is seen.
  addSprite(rim, "", {1.05f, 1.05f}, 1);
  rim.setActive(false);
  // The side's badge at the picture's feet, over every unit's picture: a crowd hides rims,
  // not badges. Shown at start.
  GameObject& badge = e.createObject("Badge", &sprite);
  addSprite(badge, "", {0.5f, 0.5f}, 4);
  badge.setActive(false);
  GameObject& barrierMark = e.createObject("Barrier", &object);
  addSprite(barrierMark, "shape.glow", {1.5f, 1.5f}, 3).setColor({0.45f, 0.8f, 1, 0.6f});
  barrierMark.setActive(false);
  GameObject& electric = e.createObject("Electric", &object);
  addSprite(electric, "shape.glow", {5, 5}, 4).setColor({1, 0.95f, 0.3f, 1});
  electric.setActive(false);

  unit.friendCircleObject = ring;
  unit.attackPosObject = attackPos;
  unit.flyPosObject = flyPos;
  unit.spriteObject = sprite;
  unit.rimObject = rim;
  unit.badgeObject = badge;
  unit.barrierObject = barrierMark;
  unit.electricObject = electric;
  unit.spawner = &kSpawner;
  auto& animator = object.addBehaviour<engine::Animator>(motions::game());
  // The animator works on the Pose holder, not the unit's root, so a motion leaves the unit's
  // place on the field alone.
  animator.target = pose;
  unit.animator = &animator;
  // The body sits on the root, so lunges and poses of the picture do not carry it along.
  auto& body = object.addBehaviour<engine::physics::CircleBody>();
  body.radius = kUnitRadius;
}

Unit& makeUnit(engine::Engine& engine, GameContext& context, const BattleRefs& refs, Vec3 at,
               GameObject* parent) {
  GameObject& o = engine.createObject("Unit", parent);
  o.setPosition(at);
  Unit& u = o.addBehaviour<Unit>(context);
  buildUnitParts(o, u);
  u.useRefs(refs);
  return u;
}

Magic& makeMagic(engine::Engine& engine, GameContext& context, const BattleRefs& refs, Vec3 at,
                 GameObject* parent) {
  GameObject& o = engine.createObject("Magic", parent);
  o.setPosition(at);
  Magic& m = o.addBehaviour<Magic>(context);
  m.refs = refs;
  GameObject& picture = engine.createObject("Picture", &o);
  // Order 6 draws a spell over the unit parts (at most 4) and bullets (5).
  addSprite(picture, "", {1.4f, 1.4f}, 6);
  return m;
}

// The caller must set targetObject before the first update, since a bullet without a target
// destroys itself there.
Bullet& makeBullet(engine::Engine& engine, const BattleRefs& refs, Vec3 at, GameObject* parent) {
  GameObject& o = engine.createObject("Bullet", parent);
  o.setPosition(at);
  Bullet& b = o.addBehaviour<Bullet>();
  b.seManager = refs.sounds;
  b.battleHost = refs.host;
  b.hit = hitUnit;
  addSprite(o, "shape.disc", {0.28f, 0.28f}, 5).setColor({1, 0.9f, 0.4f, 1});
  return b;
}

}  // namespace battle_prefabs
