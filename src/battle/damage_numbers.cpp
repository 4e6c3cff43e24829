#include "battle/damage_numbers.h"

#include <algorithm>
#include <memory>

#include "battle/battle_effects.h"
#include "engine/graphic.h"
#include "engine/ui/text.h"

namespace {
constexpr float kRise = 50;
constexpr float kSeconds = 1;
constexpr float kFadeSeconds = 0.5f;
constexpr float kFadeDelay = kSeconds - kFadeSeconds;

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
    const auto eased = [](double at, float duration) {
      const float t = std::clamp(static_cast<float>(at / duration), 0.f, 1.f);
      return engine::evaluateEase(engine::Ease::OutQuad, t);
    };
    engine::Vec3 p = o->localPosition();
    p.y = engine::lerp(fromY_, toY_, eased(seconds, kSeconds));
    o->setLocalPosition(p);
    // The whole second run, the fade has run its half too.
    const bool done = seconds >= static_cast<double>(kSeconds);
    const double fadeAt = done ? kFadeSeconds : seconds - kFadeDelay;
    if (!done && seconds < kFadeDelay) return;
    if (!fadeBegun_) {
      fadeBegun_ = true;
      fromAlpha_ = text_->color().a;
    }
    text_->setColor(
        text_->color().withAlpha(engine::lerp(fromAlpha_, 0.f, eased(fadeAt, kFadeSeconds))));
  }
  void apply(float /*eased*/) override {}

 private:
  engine::ObjectRef number_;
  engine::ui::Text* text_;
  float fromY_ = 0;
  float toY_ = 0;
  float fromAlpha_ = 1;
  bool fadeBegun_ = false;
};
}  // namespace

DamageNumbers& DamageNumbers::of(engine::GameObject& canvas) {
  if (auto* numbers = canvas.getBehaviour<DamageNumbers>()) return *numbers;
  return canvas.addBehaviour<DamageNumbers>();
}

engine::GameObject& DamageNumbers::layer() {
  engine::GameObject& canvas = gameObject();
  engine::GameObject* layer = layer_.get();
  if (!layer) {
    // A plain object takes the canvas's rectangle: the numbers place themselves in it as
    // they would in the canvas.
    layer = &engine().createObject("DamageNumbers", &canvas);
    layer_ = layer;
  }
  // Over whatever joined the canvas since (the HP bars of new units, cues).
  if (canvas.children().back() != layer) layer->setAsLastSibling();
  return *layer;
}

std::uint32_t DamageNumbers::take() {
  engine::GameObject& shown = layer();
  while (!free_.empty()) {
    const std::uint32_t index = free_.back();
    free_.pop_back();
    Number& n = numbers_[index];
    engine::GameObject* o = n.object.get();
    if (!o || o->destroyPending()) continue;
    // Last in the layer, as a new number would be, so it draws over those before it.
    o->setParent(&shown);
    return index;
  }
  const auto index = static_cast<std::uint32_t>(numbers_.size());
  engine::GameObject& o = battle_effects::makeDamageNumber(shown, {0, 0}, 0, {});
  numbers_.push_back({o, o.getBehaviour<engine::ui::Text>(), nullptr});
  return index;
}

void DamageNumbers::park(std::uint32_t index) {
  Number& n = numbers_[index];
  engine::GameObject* o = n.object.get();
  if (!o || gameObject().destroyPending()) return;
  // The tweens have run their time; killed, they cannot touch the number once it is reused.
  if (n.motion) n.motion->kill();
  n.motion.reset();
  engine::GameObject* parking = parking_.get();
  if (!parking) {
    parking = &engine().createObject("ParkedNumbers", &gameObject());
    parking->setActive(false);
    parking_ = parking;
  }
  o->setParent(parking);
  free_.push_back(index);
}

void DamageNumbers::pop(engine::Vec2 at, int value, engine::Color color) {
  const std::uint32_t index = take();
  Number& n = numbers_[index];
  engine::GameObject& o = *n.object.get();
  o.setLocalPosition({at.x, at.y, 0});
  battle_effects::styleDamageNumber(*n.text, value, color);
  n.motion = std::make_shared<NumberMotion>(o, *n.text);
  engine().tweens().add(n.motion);
  // Only a live number runs this, and a live number's canvas (and so this pool) is live too.
  engine().scheduler().delay(o, kSeconds, [this, index] { park(index); });
}
