#include "battle/floating_texts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "battle/battle_effects.h"
#include "engine/graphic.h"
#include "engine/ui/text.h"

namespace {
constexpr float kRise = 50;
constexpr float kSeconds = 1;
constexpr float kFadeSeconds = 0.5f;
constexpr float kFadeDelay = kSeconds - kFadeSeconds;

constexpr float kCueAbove = 50;
constexpr float kCueGrowSeconds = 0.15f;
constexpr float kCueRise = 60;
constexpr float kCueRiseSeconds = 0.8f;
constexpr float kCueFadeDelay = 0.6f;
constexpr float kCueFadeSeconds = 0.3f;
constexpr float kCueSeconds = 0.9f;  // the fade's end

// Progress `at` of `duration` seconds, eased out as every part of these motions is.
float easedOut(double at, float duration) {
  const float t = std::clamp(static_cast<float>(at / duration), 0.f, 1.f);
  return engine::evaluateEase(engine::Ease::OutQuad, t);
}

// A fade to nothing from the alpha found when it begins, `delay` seconds in: one part of the
// motions below.
class Fade {
 public:
  Fade(float delay, float seconds) : delay_(delay), seconds_(seconds) {}
  void seek(engine::ui::Text& text, double at, bool done) {
    if (!done && at < static_cast<double>(delay_)) return;
    if (!begun_) {
      begun_ = true;
      from_ = text.color().a;
    }
    const double into = done ? static_cast<double>(seconds_) : at - static_cast<double>(delay_);
    text.setColor(text.color().withAlpha(engine::lerp(from_, 0.f, easedOut(into, seconds_))));
  }

 private:
  float delay_, seconds_;
  float from_ = 1;
  bool begun_ = false;
};

// The rise and the fade in one tween, worked out step for step as a rise over the whole second
// (eased out) and a fade over its second half (eased out, from the alpha it finds) would be:
// a crowd of numbers then steps half the tweens, with no callbacks.
class NumberMotion : public engine::Tween {
 public:
  NumberMotion(engine::GameObject& number, engine::ui::Text& text)
      : Tween(number, kSeconds), number_(number), text_(&text) {}

 protected:
  void begin() override {
    fromY_ = number_->localPosition().y;
    toY_ = fromY_ + kRise;
  }
  void seekLoop(double seconds, bool /*backwards*/) override {
    engine::GameObject* o = number_.get();
    if (!o) return;
    engine::Vec3 p = o->localPosition();
    p.y = engine::lerp(fromY_, toY_, easedOut(seconds, kSeconds));
    o->setLocalPosition(p);
    // The whole second run, the fade has run its half too.
    fade_.seek(*text_, seconds, seconds >= static_cast<double>(kSeconds));
  }
  void apply(float /*eased*/) override {}

 private:
  engine::ObjectRef number_;
  engine::ui::Text* text_;
  float fromY_ = 0;
  float toY_ = 0;
  Fade fade_{kFadeDelay, kFadeSeconds};
};

// A cue's growth, rise and fade in one tween, step for step as three eased-out tweens started
// together would be: the growth to full size over its first 0.15 s, the rise over 0.8 s and
// the fade over its last 0.3 s.
class CueMotion : public engine::Tween {
 public:
  CueMotion(engine::GameObject& cue, engine::ui::Text& text)
      : Tween(cue, kCueSeconds), cue_(cue), text_(&text) {}

 protected:
  void begin() override {
    fromScale_ = cue_->localScale();
    fromY_ = cue_->localPosition().y;
    toY_ = fromY_ + kCueRise;
  }
  void seekLoop(double seconds, bool /*backwards*/) override {
    engine::GameObject* o = cue_.get();
    if (!o) return;
    const bool done = seconds >= static_cast<double>(kCueSeconds);
    o->setLocalScale(engine::lerp(fromScale_, engine::Vec3{1, 1, 1},
                                  easedOut(done ? kCueGrowSeconds : seconds, kCueGrowSeconds)));
    engine::Vec3 p = o->localPosition();
    p.y = engine::lerp(fromY_, toY_, easedOut(done ? kCueRiseSeconds : seconds, kCueRiseSeconds));
    o->setLocalPosition(p);
    fade_.seek(*text_, seconds, done);
  }
  void apply(float /*eased*/) override {}

 private:
  engine::ObjectRef cue_;
  engine::ui::Text* text_;
  engine::Vec3 fromScale_{};
  float fromY_ = 0;
  float toY_ = 0;
  Fade fade_{kCueFadeDelay, kCueFadeSeconds};
};
}  // namespace

FloatingTexts& FloatingTexts::of(engine::GameObject& canvas) {
  if (auto* texts = canvas.getBehaviour<FloatingTexts>()) return *texts;
  return canvas.addBehaviour<FloatingTexts>();
}

engine::GameObject& FloatingTexts::layer(Kind kind) {
  engine::GameObject& canvas = gameObject();
  const auto made = [&](engine::ObjectRef& ref, const char* name) -> engine::GameObject& {
    // A plain object takes the canvas's rectangle: the texts place themselves in it as they
    // would in the canvas.
    if (engine::GameObject* layer = ref.get()) return *layer;
    engine::GameObject& layer = engine().createObject(name, &canvas);
    ref = layer;
    return layer;
  };
  engine::GameObject& numbers = made(numberLayer_, "DamageNumbers");
  engine::GameObject& cues = made(cueLayer_, "HitCues");
  // Over whatever joined the canvas since (the HP bars of new units).
  const auto& children = canvas.children();
  if (children.size() < 2 || children[children.size() - 2] != &numbers ||
      children.back() != &cues) {
    numbers.setAsLastSibling();
    cues.setAsLastSibling();
  }
  return kind == Kind::Number ? numbers : cues;
}

std::uint32_t FloatingTexts::take(Kind kind) {
  engine::GameObject& shown = layer(kind);
  std::vector<std::uint32_t>& free = kind == Kind::Number ? freeNumbers_ : freeCues_;
  while (!free.empty()) {
    const std::uint32_t index = free.back();
    free.pop_back();
    engine::GameObject* o = items_[index].object.get();
    if (!o || o->destroyPending()) continue;
    // Last in the layer, as a new text would be, so it draws over those before it.
    o->setParent(&shown);
    return index;
  }
  const auto index = static_cast<std::uint32_t>(items_.size());
  engine::GameObject& o = kind == Kind::Number
                              ? battle_effects::makeDamageNumber(shown, {0, 0}, 0, {})
                              : battle_effects::makeHitCue(shown, {0, 0}, "");
  items_.push_back({o, o.getBehaviour<engine::ui::Text>(), nullptr, kind});
  return index;
}

void FloatingTexts::park(std::uint32_t index) {
  Item& item = items_[index];
  engine::GameObject* o = item.object.get();
  if (!o || gameObject().destroyPending()) return;
  // The motion has run its time; killed, it cannot touch the text once it is reused.
  if (item.motion) item.motion->kill();
  item.motion.reset();
  engine::GameObject* parking = parking_.get();
  if (!parking) {
    parking = &engine().createObject("ParkedTexts", &gameObject());
    parking->setActive(false);
    parking_ = parking;
  }
  o->setParent(parking);
  (item.kind == Kind::Number ? freeNumbers_ : freeCues_).push_back(index);
}

void FloatingTexts::run(std::uint32_t index, engine::TweenPtr motion, float seconds) {
  Item& item = items_[index];
  item.motion = std::move(motion);
  engine().tweens().add(item.motion);
  // Only a live text runs this, and a live text's canvas (and so this pool) is live too.
  engine().scheduler().delay(item.object, seconds, [this, index] { park(index); });
}

void FloatingTexts::popNumber(engine::Vec2 at, int value, engine::Color color) {
  DamageLook look;
  look.color = color;
  popNumber(at, value, look);
}

engine::Vec2 FloatingTexts::freePlace(engine::Vec2 at) const {
  const engine::GameObject* shown = numberLayer_.get();
  if (!shown) return at;
  // A few lines at most: a number far above its unit would name no victim.
  constexpr int kMostLines = 5;
  for (int line = 0; line < kMostLines; ++line) {
    bool covers = false;
    for (const engine::GameObject* o : shown->children()) {
      const engine::Vec3 p = o->localPosition();
      if (std::abs(p.x - at.x) < kStackWidth && std::abs(p.y - at.y) < kLineHeight) {
        covers = true;
        break;
      }
    }
    if (!covers) return at;
    at.y += kLineHeight;
  }
  return at;
}

void FloatingTexts::popNumber(engine::Vec2 at, int value, const DamageLook& look) {
  at = freePlace(at);
  const std::uint32_t index = take(Kind::Number);
  Item& item = items_[index];
  engine::GameObject& o = *item.object.get();
  o.setLocalPosition({at.x, at.y, 0});
  battle_effects::styleDamageNumber(*item.text, value, look.color);
  item.text->fontSize = look.fontSize;
  item.text->outlineColor = look.outline;
  run(index, std::make_shared<NumberMotion>(o, *item.text), kSeconds);
}

void FloatingTexts::popCue(engine::Vec2 at, const std::string& words) {
  const std::uint32_t index = take(Kind::Cue);
  Item& item = items_[index];
  engine::GameObject& o = *item.object.get();
  o.setLocalPosition({at.x, at.y + kCueAbove, 0});
  battle_effects::styleHitCue(o, *item.text, words);
  run(index, std::make_shared<CueMotion>(o, *item.text), kCueSeconds);
}
