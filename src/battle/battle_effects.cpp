/*
 * Builds the battle's short-lived visuals out of plain engine objects: glow sprites in the world,
 * numbers, cues and HP bars on a canvas. The spawn functions arrange their own removal, while the
 * make functions hand the object to the caller, who moves and removes it. Numbers and cues get
 * their looks from a style function that also serves reused objects, so a new and a reused one
 * come out the same. An HP bar is a gauge over a child named "Fill"; the note and the lit chunk
 * are further children found or added later. The chunk's behaviour then reads the gauge each frame
 * and follows it down.
 */
#include "battle/battle_effects.h"

#include <algorithm>
#include <memory>

#include "battle/hud/appearing.h"
#include "battle/hud/battle_pictures.h"
#include "battle/hud/particle.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/gauge.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/motions.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace battle_effects {

namespace {
// Also the base for the note's place beside the bar, so a change here moves the note along with
// the edge.
constexpr Vec2 kHpBarSize{110, 16};
// Blue and orange-red: told apart with every common kind of colour blindness.
constexpr engine::Color kFriendBar = battle_pictures::kFriendSide;
constexpr engine::Color kFoeBar = battle_pictures::kFoeSide;
constexpr float kFlashSeconds = 0.15f;
constexpr engine::Color kLastHitChunk = engine::Color::hex(0xFFF1B8);

// Places a canvas element's centre at canvas point `at` (origin bottom-left).
void placeAt(GameObject& o, Vec2 at, Vec2 size) {
  // Adds the RectTransform itself, so the object must not have one yet.
  auto& r = o.addBehaviour<engine::ui::RectTransform>();
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = size;
  o.setLocalPosition({at.x, at.y, 0});
}
// The flash fading back to the picture's own colour: a tween of its own, so a hit allocates
// no callbacks. Eased as any tween from 0 to 1.
class FlashTint : public engine::Tween {
 public:
  FlashTint(GameObject& sprite, engine::Graphic& graphic, engine::Color flash)
      : Tween(sprite, kFlashSeconds), graphic_(&graphic), flash_(flash) {}

  // `flash` at `p` 0, the picture's own colour at 1.
  static void tint(engine::Graphic& g, engine::Color flash, float p) {
    // Mixes from `flash` towards 1 in each channel, so "own colour" means the white tint that
    // leaves a picture unchanged: a flash red of 0.2 gives 0.6 at `p` 0.5 and 1 at `p` 1. It
    // starts from `flash` and not from the current colour, so repeated calls don't add up. Only
    // alpha is read back, which lets a fade run at the same time.
    const engine::Color c = g.color();
    g.setColor({flash.r + (1 - flash.r) * p, flash.g + (1 - flash.g) * p,
                flash.b + (1 - flash.b) * p, c.a});
  }

 protected:
  void apply(float eased) override {
    // The picture can be destroyed while the flash still runs; the Ref then yields null and the
    // step does nothing.
    if (engine::Graphic* g = graphic_.get()) tint(*g, flash_, engine::lerp(0.f, 1.f, eased));
  }

 private:
  engine::Ref<engine::Graphic> graphic_;
  engine::Color flash_;
};
}  // namespace

engine::Sprite& addSprite(GameObject& o, const std::string& picture, Vec2 size, int order) {
  auto& s = o.addBehaviour<engine::Sprite>();
  s.picture = picture;
  s.size = size;
  s.sortingOrder = order;
  return s;
}

// Fade and removal both take 0.5 s, so the object goes just as it turns invisible. The callback
// holds an ObjectRef, not the reference, because something else may destroy the object first.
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

// Grows to 1.6 times its size in 0.6 s and goes on fading until 0.9 s. Nothing is scheduled here
// for its removal, unlike the explosion: that is left to the Particle behaviour.
void spawnDeathBurst(engine::Engine& engine, Vec3 at) {
  GameObject& o = engine.createObject("DeathBurst");
  o.setPosition(at);
  auto& s = addSprite(o, "shape.glow", {1.4f, 1.4f}, 5);
  s.setColor({1, 0.85f, 0.5f, 1});
  engine::doScale(o, 1.6f, 0.6f);
  engine::doFade(s, 0, 0.9f);
  o.addBehaviour<Particle>();
}

// The sprite sits on a child while the animator and Appearing sit on the parent, which is the
// object destroyed at the end, taking the picture with it.
void spawnEntryPuff(engine::Engine& engine, Vec3 at) {
  GameObject& o = engine.createObject("EntryPuff");
  o.setPosition(at);
  GameObject& picture = engine.createObject("Picture", &o);
  addSprite(picture, "shape.glow", {1.8f, 1.8f}, 1).setColor({1, 0.55f, 0.5f, 0.8f});
  auto& animator = o.addBehaviour<engine::Animator>(motions::game());
  animator.animationSet = "magic";
  animator.play("attack");
  o.addBehaviour<Appearing>();
  // Hidden once played; removed with the next second so entries leave nothing behind.
  engine::ObjectRef ref(o);
  engine.scheduler().delay(ref, 2, [ref] {
    if (ref) ref->destroy();
  });
}

// Neither moves nor removes itself: BattleGameManager::addPlayerTreasureRandom lifts it and
// destroys it after a second.
GameObject& makeTreasureGet(engine::Engine& engine, Vec3 at) {
  GameObject& o = engine.createObject("TreasureGet");
  o.setPosition(at);
  addSprite(o, "icon.coin", {0.8f, 0.8f}, 7);
  return o;
}

GameObject& makeDamageNumber(GameObject& canvas, Vec2 at, int value, engine::Color color) {
  GameObject& o = canvas.engine().createObject("DamageNumber", &canvas);
  placeAt(o, at, {200, 80});
  styleDamageNumber(o.addBehaviour<engine::ui::Text>(), value, color);
  return o;
}

void styleDamageNumber(engine::ui::Text& text, int value, engine::Color color) {
  text.setText(std::to_string(value));
  text.setColor(color);
  // A reused number may have been resized for the player's text size; it starts over as new.
  text.fontSize = 56;
  // Reset together with fontSize: a scale left from the earlier use would no longer match the
  // fresh size.
  text.appliedTextScale = 1;
  text.shrinkToFit = false;
  text.shrinkAtNormalSize = false;
  text.bold = true;
  text.outlineWidth = 4;
  text.wrap = false;
}

// The backing image and the gauge share the bar object, and the gauge drives the child's image.
// The child's name matters, as addLastHitChunk looks it up. The bar starts inactive at the canvas
// origin, so its user has to place it and switch it on.
GameObject& makeHpBar(GameObject& canvas, bool friendSide) {
  engine::Engine& e = canvas.engine();
  GameObject& bar = e.createObject("HpBar", &canvas);
  placeAt(bar, {0, 0}, kHpBarSize);
  auto& back = bar.addBehaviour<engine::ui::Image>();
  back.setColor({0.1f, 0.1f, 0.12f, 0.85f});
  // Bars lie over the battlefield, so neither image may catch taps meant for what is below.
  back.raycastTarget = false;
  GameObject& fill = e.createObject("Fill", &bar);
  engine::ui::fillRect(fill, 3);
  auto& fillImage = fill.addBehaviour<engine::ui::Image>();
  fillImage.setColor(friendSide ? kFriendBar : kFoeBar);
  fillImage.raycastTarget = false;
  auto& gauge = bar.addBehaviour<engine::ui::Gauge>();
  gauge.fill = &fillImage;
  bar.setActive(false);
  return bar;
}

// Can be called again on the same bar: a second call finds the behaviour and leaves. A bar without
// a "Fill" child is left as it is.
void addLastHitChunk(GameObject& bar) {
  if (bar.getBehaviour<LastHitChunk>()) return;
  GameObject* fill = bar.findChild("Fill");
  if (!fill) return;
  GameObject& chunk = bar.engine().createObject("LastHit", &bar);
  // The same inset of 3 as the fill, so equal fill amounts end at the same x and the chunk's edge
  // lines up with the bar's.
  engine::ui::fillRect(chunk, 3);
  auto& image = chunk.addBehaviour<engine::ui::Image>();
  image.setColor(kLastHitChunk);
  image.raycastTarget = false;
  // Under the fill: only the part the fill no longer covers shows.
  chunk.setAsFirstSibling();
  auto& watch = bar.addBehaviour<LastHitChunk>();
  watch.gaugeObject = bar;
  watch.chunkObject = chunk;
}

// The text object is made on the first note that has words and is kept from then on, hidden or
// shown. An empty note on a bar that never had one creates nothing.
void setHpBarNote(GameObject& bar, const std::string& note) {
  GameObject* o = bar.findChild("Note");
  if (!o) {
    if (note.empty()) return;
    GameObject& made = bar.engine().createObject("Note", &bar);
    // Worked out from the bar's size: x = 110 / 2 + 62 = 117 and y = 16 / 2 = 8.
    placeAt(made, {kHpBarSize.x / 2 + 62, kHpBarSize.y / 2}, {100, 44});
    auto& text = made.addBehaviour<engine::ui::Text>();
    text.fontSize = 34;
    text.bold = true;
    text.outlineWidth = 3;
    text.wrap = false;
    text.setColor(engine::Color::hex(0xFFF3D6));
    o = &made;
  }
  if (auto* text = o->getBehaviour<engine::ui::Text>()) text->setText(note);
  o->setActive(!note.empty());
}

GameObject& makeHitCue(GameObject& canvas, Vec2 at, const std::string& words) {
  GameObject& o = canvas.engine().createObject("HitCue", &canvas);
  placeAt(o, at, {420, 70});
  // The marker has to be there before styleHitCue runs, which copies the words into it.
  o.addBehaviour<HitCue>();
  styleHitCue(o, o.addBehaviour<engine::ui::Text>(), words);
  return o;
}

void styleHitCue(GameObject& cue, engine::ui::Text& text, const std::string& words) {
  if (auto* marker = cue.getBehaviour<HitCue>()) marker->text = words;
  text.setText(words);
  text.setColor(engine::Color::hex(0xFFE14D));
  // As a new cue's text, whatever the player's text size made of a reused one.
  text.fontSize = 44;
  text.appliedTextScale = 1;
  text.shrinkToFit = false;
  text.shrinkAtNormalSize = false;
  text.bold = true;
  text.outlineWidth = 5;
  text.outlineColor = engine::Color::hex(0x3A1600);
  text.wrap = false;
  // Starts small for the pop; a reused cue may still have the scale its last animation left.
  cue.setLocalScale({0.6f, 0.6f, 1});
}

// Does nothing on an object without a Graphic. The first tint is applied at once, so the flash
// shows from the moment of the hit and doesn't wait for the tween's first step.
void flashHit(GameObject& sprite, engine::Color color) {
  auto* g = sprite.getBehaviour<engine::Graphic>();
  if (!g) return;
  FlashTint::tint(*g, color, 0);
  engine::tweensOf(sprite).add(std::make_shared<FlashTint>(sprite, *g, color));
}

}  // namespace battle_effects

// Compares the gauge with its value in the last frame: a drop counts as a hit, and a rise only
// lifts the chunk's top when it passes it. If the gauge or the image is gone, the frame is skipped
// with the state unchanged.
void LastHitChunk::update() {
  auto* gauge = gaugeObject ? gaugeObject->getBehaviour<engine::ui::Gauge>() : nullptr;
  auto* image = chunkObject ? chunkObject->getBehaviour<engine::ui::Image>() : nullptr;
  if (!gauge || !image) return;
  const float now = gauge->value();
  if (now < last_) {
    // A new hit: its chunk alone is lit, from the HP it found.
    top_ = last_;
    // A second hit restarts the hold and drops what was left of the first chunk. With HP going 1
    // to 0.7 and then to 0.5, the top goes from 1 to 0.7, not back to 1.
    hold_ = kHoldSeconds;
  }
  last_ = now;
  const float dt = time().deltaTime;
  if (hold_ > 0) {
    hold_ -= dt;
  } else if (top_ > now) {
    // At 60 frames a second each step takes 18% of the gap, so 0.3 becomes 0.246; at 30 it takes
    // 36%. The cap at 1 keeps a very long frame from pushing the top below the bar.
    top_ -= (top_ - now) * std::min(1.f, kDrainPerFrame * dt * 60);
    // Shrinking by a share never reaches zero, so the last sliver is closed outright.
    if (top_ - now < 0.002f) top_ = now;
  }
  // After healing the bar may stand above the old top; the chunk then follows it and nothing is
  // lit.
  top_ = std::max(top_, now);
  image->fillAmount = top_;
}
