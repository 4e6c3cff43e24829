#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Above every screen's canvas, panels included.
constexpr int kRingSortingOrder = 100000;

// Something a tap or the cursor presses: a shown, interactable button, a click trigger or a
// focus target.
bool pressable(const GameObject& o) {
  for (const auto& b : o.behaviours()) {
    if (!b->enabled()) continue;
    if (auto* button = dynamic_cast<const Button*>(b.get())) {
      if (button->interactable) return true;
    } else if (auto* trigger = dynamic_cast<const EventTrigger*>(b.get())) {
      if (trigger->pointerClick) return true;
    } else if (dynamic_cast<const FocusTarget*>(b.get())) {
      return true;
    }
  }
  return false;
}

void collect(const GameObject& o, std::vector<const GameObject*>& out) {
  if (pressable(o)) out.push_back(&o);
  for (const GameObject* child : o.children()) {
    if (!child->activeSelf() || child->destroyPending()) continue;
    if (child->getBehaviour<Canvas>()) continue;  // its own root, visited in its turn
    collect(*child, out);
  }
}

Rect boundsOf(const GameObject& o) {
  const Canvas* c = canvasOf(o);
  return c ? screenBounds(*c, geometryOf(o)) : Rect{};
}

}  // namespace

FocusNavigator::FocusNavigator(Engine& engine) : engine_(engine) {
  if (auto* input = engine.getSystem<Input>()) {
    input->setNavFallback([this](NavInput in) { handle(in); });
  }
}

Vec2 FocusNavigator::centreOf(const GameObject& object) { return boundsOf(object).center(); }

bool FocusNavigator::reachable(const GameObject& object) const {
  if (object.destroyPending() || !object.activeInHierarchy() || !pressable(object)) return false;
  const Vec2 c = centreOf(object);
  if (const auto* screen = engine_.getSystem<Screen>()) {
    if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(screen->width()) ||
        c.y > static_cast<float>(screen->height())) {
      return false;
    }
  }
  // What a tap at the centre would press must be this element: a panel in front (or anything
  // else covering it) takes the tap, so the cursor may not go there either.
  auto hits = raycastAll(engine_, c);
  if (hits.empty()) return false;
  for (const GameObject* o = hits.front().gameObject; o; o = o->parent()) {
    if (pressable(*o)) return o == &object;
  }
  return false;
}

std::vector<GameObject*> FocusNavigator::targets() const {
  std::vector<const GameObject*> all;
  for (Canvas* c : canvasesInDrawOrder(engine_)) collect(c->gameObject(), all);
  std::vector<GameObject*> out;
  for (const GameObject* o : all) {
    if (reachable(*o)) out.push_back(const_cast<GameObject*>(o));
  }
  return out;
}

GameObject* FocusNavigator::focused() const {
  GameObject* o = focused_.get();
  return shown_ && o && reachable(*o) ? o : nullptr;
}

void FocusNavigator::focus(GameObject& target) {
  focused_ = target;
  shown_ = true;
  placeRing();
}

bool FocusNavigator::ensureFocus() {
  if (GameObject* o = focused_.get(); o && reachable(*o)) return true;
  // No focus yet, or it went (a panel opened or closed): the largest element is the screen's
  // main action.
  GameObject* best = nullptr;
  float bestArea = -1;
  for (GameObject* o : targets()) {
    const Rect r = boundsOf(*o);
    if (r.w * r.h > bestArea) {
      bestArea = r.w * r.h;
      best = o;
    }
  }
  focused_ = best ? ObjectRef(*best) : ObjectRef();
  return best != nullptr;
}

void FocusNavigator::move(Vec2 direction) {
  GameObject* from = focused_.get();
  if (!from) return;
  const Vec2 c = centreOf(*from);
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* o : targets()) {
    if (o == from) continue;
    const Vec2 d = centreOf(*o) - c;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1) continue;  // not in that direction
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Nearest in the direction, with a sideways offset counting double: straight ahead wins.
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = o;
    }
  }
  if (best) focused_ = *best;
}

void FocusNavigator::handle(NavInput in) {
  auto* input = engine_.getSystem<Input>();
  if (!input || in == NavInput::Back) return;
  if (in >= NavInput::Slot1) return;  // the hand's keys mean nothing on a menu
  const bool wasShown = shown_;
  shown_ = true;
  if (!ensureFocus()) {
    // Nothing to press (a pop-up that closes on any touch): press taps the screen's middle.
    if (const auto* screen = engine_.getSystem<Screen>(); screen && in == NavInput::Press) {
      input->navigationTap(
          {static_cast<float>(screen->width()) / 2, static_cast<float>(screen->height()) / 2});
    }
    return;
  }
  // The first input only shows where the cursor is.
  if (!wasShown) {
    placeRing();
    return;
  }
  switch (in) {
    case NavInput::Up:
      move({0, 1});
      break;
    case NavInput::Down:
      move({0, -1});
      break;
    case NavInput::Left:
      move({-1, 0});
      break;
    case NavInput::Right:
      move({1, 0});
      break;
    case NavInput::Press: {
      GameObject* o = focused_.get();
      if (auto* target = o->getBehaviour<FocusTarget>(); target && target->enabled()) {
        if (target->onPress) target->onPress();
      } else {
        input->navigationTap(centreOf(*o));
      }
      break;
    }
    default:
      break;
  }
  placeRing();
}

void FocusNavigator::afterUpdate(Engine&) {
  auto* input = engine_.getSystem<Input>();
  if (shown_ && input && !input->navigating()) shown_ = false;
  if (shown_) ensureFocus();
  placeRing();
}

void FocusNavigator::beforeSceneUnload(Engine&) {
  focused_ = {};
  ring_ = {};
}

void FocusNavigator::placeRing() {
  GameObject* target = shown_ ? focused_.get() : nullptr;
  if (target && !reachable(*target)) target = nullptr;
  GameObject* ring = ring_.get();
  if (!target) {
    if (ring) ring->setActive(false);
    return;
  }
  if (!ring) {
    // Four bars round the element: an outline alone would hide what it marks.
    ring = &engine_.createObject("FocusRing");
    ring->addBehaviour<Canvas>().sortingOrder = kRingSortingOrder;
    for (const char* side : {"Left", "Right", "Bottom", "Top"}) {
      auto& bar = engine_.createObject(side, ring);
      bar.addBehaviour<Image>().raycastTarget = false;
    }
    ring_ = *ring;
  }
  ring->setActive(true);
  const auto* canvas = ring->getBehaviour<Canvas>();
  const Rect r = boundsOf(*target);
  const float k = canvas->scaleFactor();
  const float w = ringWidth;
  // Round the element, kept on the screen so a full-screen element (a conversation's touch
  // panel) shows its ring along the edges.
  const Vec2 size = canvas->size();
  const float x0 = std::max(0.f, r.x / k - w), y0 = std::max(0.f, r.y / k - w);
  const float x1 = std::min(size.x, (r.x + r.w) / k + w);
  const float y1 = std::min(size.y, (r.y + r.h) / k + w);
  const Rect sides[4] = {{x0, y0, w, y1 - y0},
                         {x1 - w, y0, w, y1 - y0},
                         {x0, y0, x1 - x0, w},
                         {x0, y1 - w, x1 - x0, w}};
  const auto& bars = ring->children();
  for (size_t i = 0; i < bars.size() && i < 4; ++i) {
    placeRect(*bars[i], {0, 0}, {sides[i].x, sides[i].y}, {sides[i].w, sides[i].h});
    bars[i]->getBehaviour<Image>()->setColor(ringColor);
  }
}

}  // namespace engine::ui
