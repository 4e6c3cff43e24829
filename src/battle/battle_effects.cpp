#include "battle/battle_effects.h"

#include "battle/hud/appearing.h"
#include "battle/hud/particle.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/gauge.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace battle_effects {

namespace {
constexpr Vec2 kHpBarSize{110, 16};

// Places a canvas element's centre at canvas point `at` (origin bottom-left).
void placeAt(GameObject& o, Vec2 at, Vec2 size) {
  auto& r = o.addBehaviour<engine::ui::RectTransform>();
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = size;
  o.setLocalPosition({at.x, at.y, 0});
}
}  // namespace

engine::Sprite& addSprite(GameObject& o, const std::string& picture, Vec2 size, int order) {
  auto& s = o.addBehaviour<engine::Sprite>();
  s.picture = picture;
  s.size = size;
  s.sortingOrder = order;
  return s;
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

}  // namespace battle_effects
