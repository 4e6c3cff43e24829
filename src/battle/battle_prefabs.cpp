#include "battle/battle_prefabs.h"

#include "battle/bullet.h"
#include "battle/hud/appearing.h"
#include "battle/hud/particle.h"
#include "battle/magic.h"
#include "battle/unit.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "engine/ui/gauge.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace battle_prefabs {

namespace {
constexpr float kUnitRadius = 0.3f;
constexpr Vec2 kHpBarSize{110, 16};

engine::Sprite& addSprite(GameObject& o, const std::string& picture, Vec2 size, int order) {
  auto& s = o.addBehaviour<engine::Sprite>();
  s.picture = picture;
  s.size = size;
  s.sortingOrder = order;
  return s;
}

// Places a canvas element's centre at canvas point `at` (origin bottom-left).
void placeAt(GameObject& o, Vec2 at, Vec2 size) {
  auto& r = o.addBehaviour<engine::ui::RectTransform>();
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = size;
  o.setLocalPosition({at.x, at.y, 0});
}
}  // namespace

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
  GameObject& barrierObj = e.createObject("Barrier", &object);
  addSprite(barrierObj, "shape.glow", {1.5f, 1.5f}, 3).setColor({0.45f, 0.8f, 1, 0.6f});
  barrierObj.setActive(false);
  GameObject& electric = e.createObject("Electric", &object);
  addSprite(electric, "shape.glow", {5, 5}, 4).setColor({1, 0.95f, 0.3f, 1});
  electric.setActive(false);

  unit.friendCircleObject = ring;
  unit.attackPosObject = attackPos;
  unit.flyPosObject = flyPos;
  unit.spriteObject = sprite;
  unit.barrierObject = barrierObj;
  unit.electricObject = electric;
  auto& animator = object.addBehaviour<engine::Animator>();
  animator.target = pose;
  unit.animator = &animator;
  auto& body = object.addBehaviour<engine::physics::CircleBody>();
  body.radius = kUnitRadius;
}

Unit& makeUnit(engine::Engine& engine, GameContext& context, Vec3 at, GameObject* parent) {
  GameObject& o = engine.createObject("Unit", parent);
  o.setPosition(at);
  Unit& u = o.addBehaviour<Unit>(context);
  buildUnitParts(o, u);
  return u;
}

Magic& makeMagic(engine::Engine& engine, GameContext& context, Vec3 at, GameObject* parent) {
  GameObject& o = engine.createObject("Magic", parent);
  o.setPosition(at);
  Magic& m = o.addBehaviour<Magic>(context);
  GameObject& picture = engine.createObject("Picture", &o);
  addSprite(picture, "", {1.4f, 1.4f}, 6);
  return m;
}

Bullet& makeBullet(engine::Engine& engine, Vec3 at, GameObject* parent) {
  GameObject& o = engine.createObject("Bullet", parent);
  o.setPosition(at);
  Bullet& b = o.addBehaviour<Bullet>();
  addSprite(o, "shape.disc", {0.28f, 0.28f}, 5).setColor({1, 0.9f, 0.4f, 1});
  return b;
}

void spawnExplosion(engine::Engine& engine, Vec3 at) {
  GameObject& o = engine.createObject("Explosion");
  o.setPosition(at);
  auto& s = addSprite(o, "shape.glow", {3, 3}, 5);
  engine::doFade(s, 0, 0.5f);
  engine::ObjectRef ref(o);
  engine.scheduler().delay(ref, 0.5f, [ref] {
    if (ref) ref->destroy();
  });
}

void spawnDeathBurst(engine::Engine& engine, Vec3 at) {
  GameObject& o = engine.createObject("DeathBurst");
  o.setPosition(at);
  auto& s = addSprite(o, "shape.glow", {1.4f, 1.4f}, 5);
  s.setColor({1, 0.85f, 0.5f, 1});
  engine::doScale(o, 1.6f, 0.6f);
  engine::doFade(s, 0, 0.9f);
  o.addBehaviour<Particle>();
}

void spawnEntryPuff(engine::Engine& engine, Vec3 at) {
  GameObject& o = engine.createObject("EntryPuff");
  o.setPosition(at);
  GameObject& picture = engine.createObject("Picture", &o);
  addSprite(picture, "shape.glow", {1.8f, 1.8f}, 1).setColor({1, 0.55f, 0.5f, 0.8f});
  auto& animator = o.addBehaviour<engine::Animator>();
  animator.animationSet = "magic";
  animator.play("attack");
  o.addBehaviour<Appearing>();
  // Hidden once played; removed with the next second so entries leave nothing behind.
  engine::ObjectRef ref(o);
  engine.scheduler().delay(ref, 2, [ref] {
    if (ref) ref->destroy();
  });
}

GameObject& makeTreasureGet(engine::Engine& engine, Vec3 at) {
  GameObject& o = engine.createObject("TreasureGet");
  o.setPosition(at);
  addSprite(o, "icon.coin", {0.8f, 0.8f}, 7);
  return o;
}

GameObject& makeDamageNumber(GameObject& canvas, Vec2 at, int value, engine::Color color) {
  GameObject& o = canvas.engine().createObject("DamageNumber", &canvas);
  placeAt(o, at, {200, 80});
  auto& text = o.addBehaviour<engine::ui::Text>();
  text.setText(std::to_string(value));
  text.setColor(color);
  text.fontSize = 56;
  text.bold = true;
  text.outlineWidth = 4;
  text.wrap = false;
  return o;
}

GameObject& makeHpBar(GameObject& canvas) {
  engine::Engine& e = canvas.engine();
  GameObject& bar = e.createObject("HpBar", &canvas);
  placeAt(bar, {0, 0}, kHpBarSize);
  auto& back = bar.addBehaviour<engine::ui::Image>();
  back.setColor({0.1f, 0.1f, 0.12f, 0.85f});
  back.raycastTarget = false;
  GameObject& fill = e.createObject("Fill", &bar);
  engine::ui::fillRect(fill, 3);
  auto& fillImage = fill.addBehaviour<engine::ui::Image>();
  fillImage.setColor({0.35f, 0.9f, 0.35f, 1});
  fillImage.raycastTarget = false;
  auto& gauge = bar.addBehaviour<engine::ui::Gauge>();
  gauge.fill = &fillImage;
  bar.setActive(false);
  return bar;
}

}  // namespace battle_prefabs
