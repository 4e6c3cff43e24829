#include "battle/card_cursor.h"

#include <algorithm>

#include "battle/deck_control.h"
#include "battle/field_view.h"
#include "battle/hand.h"
#include "core/card_data.h"
#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "play/action_layer.h"

namespace {
// The marker: a faint disc (a range card's reach) round a solid dot.
constexpr float kMarkerSize = 1.4f;
constexpr float kDotSize = 0.35f;
constexpr engine::Color kMarkerColor{1, 0.85f, 0.3f, 0.35f};
constexpr engine::Color kDotColor{1, 0.85f, 0.3f, 0.95f};
// Where the marker starts, as fractions of the play area: centred, low, near the hero.
constexpr engine::Vec2 kStartAt{0.5f, 0.3f};

}  // namespace

void CardCursor::start() {
  if (!deck) deck = gameObject().getBehaviour<DeckControl>();
  if (!marker) {
    auto& m = engine().createObject("CardMarker");
    auto& disc = m.addBehaviour<engine::Sprite>();
    disc.picture = "shape.disc";
    disc.size = {kMarkerSize, kMarkerSize};
    disc.sortingOrder = 60;
    disc.setColor(kMarkerColor);
    auto& dotObject = engine().createObject("Dot", &m);
    auto& dot = dotObject.addBehaviour<engine::Sprite>();
    dot.picture = "shape.disc";
    dot.size = {kDotSize, kDotSize};
    dot.sortingOrder = 61;
    dot.setColor(kDotColor);
    m.setActive(false);
    marker = m;
  }
  if (auto* input = engine().getSystem<engine::Input>(); input && !listener_) {
    engine::Ref<CardCursor> self(this);
    listener_ = input->addNavListener(
        gameObject(), [self](engine::NavInput in) { return self && self->handle(in); });
  }
}

void CardCursor::onDestroy() {
  if (auto* input = engine().getSystem<engine::Input>(); input && listener_) {
    input->removeNavListener(listener_);
  }
  listener_ = 0;
}

engine::GameObject* CardCursor::slotObject(int slot) const {
  const DeckControl* d = deck.get();
  if (!d || slot < 0 || slot >= static_cast<int>(d->handScripts.size())) return nullptr;
  const Hand* hand = d->handScripts[static_cast<size_t>(slot)].get();
  engine::GameObject* o = hand ? &hand->gameObject() : nullptr;
  return o && o->activeInHierarchy() ? o : nullptr;
}

void CardCursor::addFocusTargets() {
  // The deck deals at its start; the cards become cursor targets once they are there.
  const DeckControl* d = deck.get();
  if (!d || targetsAdded_ >= d->handScripts.size()) return;
  engine::Ref<CardCursor> self(this);
  for (size_t i = targetsAdded_; i < d->handScripts.size(); ++i) {
    Hand* hand = d->handScripts[i].get();
    if (!hand) continue;
    auto& target = hand->gameObject().addBehaviour<engine::ui::FocusTarget>();
    target.onPress = [self, i] {
      if (self) self->choose(static_cast<int>(i));
    };
  }
  targetsAdded_ = d->handScripts.size();
}

bool CardCursor::handInFront() const {
  // The same test a finger meets: the card must be what a touch on it reaches.
  for (int i = 0; i < 4; ++i) {
    const engine::GameObject* slot = slotObject(i);
    if (!slot) continue;
    const auto* rect = slot->getBehaviour<engine::ui::RectTransform>();
    if (!rect) return false;
    auto hits = engine::ui::raycastAll(engine(), rect->screenRect().center());
    if (hits.empty()) return false;
    for (const engine::GameObject* o = hits.front().gameObject; o; o = o->parent()) {
      if (o == slot) return true;
    }
    return false;
  }
  return false;
}

void CardCursor::fieldBounds(engine::Vec3& low, engine::Vec3& high) const {
  const engine::GameObject* area = deck ? deck->dropField.get() : nullptr;
  const auto* field = area ? area->getBehaviour<engine::ui::RectTransform>() : nullptr;
  if (!field) {
    low = high = at_;
    return;
  }
  const engine::Rect r = field->screenRect();
  low = field_view::screenToWorld(engine(), r.min());
  high = field_view::screenToWorld(engine(), r.max());
  if (low.x > high.x) std::swap(low.x, high.x);
  if (low.y > high.y) std::swap(low.y, high.y);
}

bool CardCursor::choose(int slot) {
  if (!slotObject(slot) || !handInFront()) return false;
  chosen_ = slot;
  if (!aimed_) {
    engine::Vec3 low, high;
    fieldBounds(low, high);
    at_ = {engine::lerp(low.x, high.x, kStartAt.x), engine::lerp(low.y, high.y, kStartAt.y), 0};
    aimed_ = true;  // later choices start where the last card went
  }
  if (auto* focus = engine().getSystem<engine::ui::FocusNavigator>()) {
    focus->focus(*slotObject(slot));
  }
  showMarker();
  return true;
}

void CardCursor::cancel() {
  chosen_ = -1;
  showMarker();
}

bool CardCursor::confirm() {
  DeckControl* d = deck.get();
  if (chosen_ < 0 || !d || !handInFront()) return false;
  // As a drag does: through the action layer, held to the same rules (and recorded).
  if (!play::actionLayer(engine()).issue(play::PlayCard{chosen_, at_.x, at_.y})) return false;
  cancel();
  return true;
}

bool CardCursor::handle(engine::NavInput in) {
  using engine::NavInput;
  if (!handInFront()) {
    cancel();
    return false;  // a panel is open: its buttons take the input
  }
  if (in >= NavInput::Slot1) {
    choose(static_cast<int>(in) - static_cast<int>(NavInput::Slot1));
    return true;
  }
  if (chosen_ < 0) return false;  // the focus cursor moves; back goes to the battle
  if (in == NavInput::Press) {
    confirm();
  } else if (in == NavInput::Back) {
    cancel();
  }
  // Directions are the marker's while a card is chosen (it follows the held stick).
  return true;
}

void CardCursor::update() {
  addFocusTargets();
  if (chosen_ < 0) return;
  auto* input = engine().getSystem<engine::Input>();
  // A touch takes over from the controller; so does a panel opening over the hand.
  if (!input || !input->navigating() || !slotObject(chosen_) || !handInFront()) {
    cancel();
    return;
  }
  // Real time, so the marker moves the same at every game speed (a faster game steps more
  // frames in the same real time).
  const engine::Vec2 stick = input->stick();
  const engine::Time& t = engine().time();
  const float step = speed * t.unscaledDeltaTime / std::max(0.1f, t.gameSpeed);
  engine::Vec3 low, high;
  fieldBounds(low, high);
  at_.x = std::clamp(at_.x + stick.x * step, low.x, high.x);
  at_.y = std::clamp(at_.y + stick.y * step, low.y, high.y);
  showMarker();
}

void CardCursor::showMarker() {
  DeckControl* d = deck.get();
  auto handOf = [d](int slot) -> Hand* {
    if (!d || slot < 0 || slot >= static_cast<int>(d->handScripts.size())) return nullptr;
    return d->handScripts[static_cast<size_t>(slot)].get();
  };
  // The card aimed before lets go of its rings when the choice moves on or ends.
  if (aiming_ != chosen_) {
    if (Hand* before = handOf(aiming_)) before->hideAim();
    aiming_ = -1;
  }
  engine::GameObject* m = marker.get();
  if (!m) return;
  m->setActive(chosen_ >= 0);
  if (chosen_ < 0) return;
  m->setPosition(at_);
  // The same circle and target rings as a drag of the card; the faint disc only where the card
  // shows none.
  Hand* hand = handOf(chosen_);
  const bool rings = hand && hand->showAim(at_);
  if (rings) aiming_ = chosen_;
  if (auto* disc = m->getBehaviour<engine::Sprite>()) {
    disc->size = rings ? engine::Vec2{0, 0} : engine::Vec2{kMarkerSize, kMarkerSize};
  }
}
