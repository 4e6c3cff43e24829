/*
 * Turns queued input into calls on interface objects and listeners. Events pushed between frames
 * wait in queue_ until beforeUpdate sends them, in order, through dispatch. A press finds the
 * object under the pointer and stores its press and drag targets in pointer_; later moves and
 * releases work on those targets, not on whatever lies beneath by then. Back and navigation inputs
 * skip the pointer and go through the listener lists, newest first.
 */
#include "engine/input.h"

#include "engine/ui/raycast.h"

namespace engine {
namespace {

// The nearest object, from `start` up, with a handler of type H.
template <class H>
GameObject* handlerObject(GameObject* start) {
  // A disabled behaviour does not count, so the search goes on to the parent. A null start, from a
  // press on nothing, gives null.
  for (GameObject* o = start; o; o = o->parent()) {
    for (auto& b : o->behaviours()) {
      if (b->enabled() && dynamic_cast<H*>(b.get())) return o;
    }
  }
  return nullptr;
}

template <class H, class F>
void send(GameObject* target, F&& call) {
  if (!target || target->destroyPending()) return;
  // Collected before the first call, because a handler may add behaviours to the target and upset
  // a loop over its list.
  std::vector<H*> handlers;
  for (auto& b : target->behaviours()) {
    if (!b->enabled()) continue;
    if (auto* h = dynamic_cast<H*>(b.get())) handlers.push_back(h);
  }
  for (H* h : handlers) call(*h);
}

GameObject* topHit(const Engine& engine, Vec2 p) {
  auto hits = ui::raycastAll(engine, p);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace

void Input::press(Vec2 p) { queue_.push_back({Kind::Press, p}); }
void Input::move(Vec2 p) { queue_.push_back({Kind::Move, p}); }
// The far-off point marks "no position"; dispatch swaps in the pointer's position at that time, so
// moves queued earlier in the frame count.
void Input::release() { queue_.push_back({Kind::Release, {-1e9f, -1e9f}}); }
void Input::release(Vec2 p) { queue_.push_back({Kind::Release, p}); }
void Input::tap(Vec2 p) {
  press(p);
  release(p);
}
void Input::back() { queue_.push_back({Kind::Back, {}}); }
void Input::navigate(NavInput in) {
  // Sent as a Back event, so it reaches onBack and its listeners, and does not switch navigating_
  // on as onNav does.
  if (in == NavInput::Back) {
    back();
    return;
  }
  queue_.push_back({Kind::Nav, {}, in});
}
void Input::navigationTap(Vec2 p) {
  // NavInput::Press only fills the field before the flag; dispatch reads it for Nav events alone.
  queue_.push_back({Kind::Press, p, NavInput::Press, true});
  queue_.push_back({Kind::Release, p, NavInput::Press, true});
}
void Input::pauseKey() { queue_.push_back({Kind::Pause, {}}); }
void Input::focusLost() { queue_.push_back({Kind::FocusLost, {}}); }

int Input::addBackListener(ObjectRef owner, std::function<void()> fn) {
  // Both listener lists draw from this counter, so an id is never shared between them.
  int id = nextListenerId_++;
  backListeners_.push_back({id, owner, std::move(fn)});
  return id;
}

void Input::removeBackListener(int id) {
  std::erase_if(backListeners_, [id](const BackListener& l) { return l.id == id; });
}

int Input::addNavListener(ObjectRef owner, std::function<bool(NavInput)> fn) {
  int id = nextListenerId_++;
  navListeners_.push_back({id, owner, std::move(fn)});
  return id;
}

void Input::removeNavListener(int id) {
  std::erase_if(navListeners_, [id](const NavListener& l) { return l.id == id; });
}

void Input::beforeSceneUnload(Engine&) {
  // A press held across a scene change must not reach the new scene's elements.
  pointer_ = {};
  // The release that still follows finds down_ false and is ignored by onRelease.
  down_ = false;
  eligibleForClick_ = false;
}

void Input::beforeUpdate(Engine& engine) {
  // These flags last one frame: cleared here, then set again only by this frame's events.
  pressBegan_ = false;
  backUnhandled_ = false;
  pausePressed_ = false;
  focusLost_ = false;
  std::erase_if(backListeners_, [](const BackListener& l) { return !l.owner; });
  std::erase_if(navListeners_, [](const NavListener& l) { return !l.owner; });
  // Taken out of the queue first, so that input pushed by a handler waits for the next frame and
  // cannot disturb this loop.
  auto events = std::move(queue_);
  queue_.clear();
  for (const auto& e : events) dispatch(engine, e);
}

void Input::dispatch(Engine& engine, const Event& e) {
  // Any touch or mouse input hides the focus cursor; its own taps do not.
  if ((e.kind == Kind::Press || e.kind == Kind::Move) && !e.fromNavigation) navigating_ = false;
  switch (e.kind) {
    case Kind::Press:
      onPress(engine, e.position);
      break;
    case Kind::Move:
      onMove(e.position);
      break;
    case Kind::Release:
      onRelease(engine, e.position.x < -1e8f ? pointer_.position : e.position);
      break;
    case Kind::Back:
      onBack();
      break;
    case Kind::Nav:
      onNav(e.nav);
      break;
    case Kind::Pause:
      pausePressed_ = true;
      break;
    case Kind::FocusLost:
      focusLost_ = true;
      break;
  }
}

void Input::onPress(Engine& engine, Vec2 p) {
  if (down_) onRelease(engine, pointer_.position);  // a lost release: close the old press
  down_ = true;
  pressBegan_ = true;
  pointer_ = {};
  pointer_.position = pointer_.pressPosition = p;
  GameObject* hit = topHit(engine, p);
  pointer_.pointerCurrentRaycast = hit;
  GameObject* pressTarget = handlerObject<ui::PointerDownHandler>(hit);
  GameObject* clickTarget = handlerObject<ui::PointerClickHandler>(hit);
  // The press belongs to the nearer of the two handlers (as a button takes its own press).
  GameObject* target = pressTarget ? pressTarget : clickTarget;
  if (pressTarget && clickTarget && pressTarget != clickTarget) {
    // Walks up from the hit and stops at whichever comes first. With a clickable button inside a
    // panel that handles presses, the button wins and the panel gets no onPointerDown.
    for (GameObject* o = hit; o; o = o->parent()) {
      if (o == clickTarget || o == pressTarget) {
        target = o;
        break;
      }
    }
  }
  pointer_.pointerPress = target;
  // Looked up separately from the press target, so a button can take the press while an ancestor
  // takes the drag.
  pointer_.pointerDrag = handlerObject<ui::DragHandler>(hit);
  eligibleForClick_ = true;
  send<ui::PointerDownHandler>(target, [&](auto& h) { h.onPointerDown(pointer_); });
}

void Input::onMove(Vec2 p) {
  pointer_.delta = p - pointer_.position;
  pointer_.position = p;
  if (!down_) return;
  GameObject* drag = pointer_.pointerDrag.get();
  if (!drag) return;
  if (!pointer_.dragging) {
    // Measured from the press point, so slow movement adds up. With a threshold of 10, a press at
    // (100, 100) moved to (106, 108) is exactly 10 away and starts the drag, which also rules out
    // a click.
    if ((p - pointer_.pressPosition).length() < dragThreshold) return;
    pointer_.dragging = true;
    eligibleForClick_ = false;
    send<ui::DragHandler>(drag, [&](auto& h) { h.onBeginDrag(pointer_); });
  }
  // Read from pointer_ again, since onBeginDrag may just have destroyed the object.
  send<ui::DragHandler>(pointer_.pointerDrag.get(), [&](auto& h) { h.onDrag(pointer_); });
}

void Input::onRelease(Engine& engine, Vec2 p) {
  if (!down_) return;
  // A release somewhere new counts as a move first, so it can still start or extend a drag. This
  // must run while down_ is true, or onMove would stop early.
  if (p != pointer_.position) onMove(p);
  down_ = false;
  GameObject* hit = topHit(engine, p);
  pointer_.pointerCurrentRaycast = hit;
  GameObject* pressed = pointer_.pointerPress.get();
  send<ui::PointerUpHandler>(pressed, [&](auto& h) { h.onPointerUp(pointer_); });
  // A click needs the release to lead to the same object as the press; sliding off a button
  // cancels it.
  if (eligibleForClick_ && pressed && handlerObject<ui::PointerClickHandler>(hit) == pressed) {
    send<ui::PointerClickHandler>(pressed, [&](auto& h) { h.onPointerClick(pointer_); });
  }
  if (pointer_.dragging) {
    // The drop goes out before onEndDrag and before the targets are cleared, so the receiver can
    // still see in pointer_ what was dragged.
    send<ui::DropHandler>(handlerObject<ui::DropHandler>(hit),
                          [&](auto& h) { h.onDrop(pointer_); });
    send<ui::DragHandler>(pointer_.pointerDrag.get(), [&](auto& h) { h.onEndDrag(pointer_); });
  }
  pointer_.dragging = false;
  pointer_.pointerPress = {};
  pointer_.pointerDrag = {};
  eligibleForClick_ = false;
}

bool Input::offerToListeners(NavInput in) {
  // A copy: a listener may add or remove listeners while it runs.
  auto listeners = navListeners_;
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    GameObject* o = it->owner.get();
    // A listener whose owner is gone or hidden is passed over. One removed during this round is
    // still in the copy and may still be called.
    if (o && o->activeInHierarchy() && it->fn(in)) return true;
  }
  return false;
}

void Input::onBack() {
  // A navigation listener (a chosen card) may take back before the screens' back buttons.
  if (offerToListeners(NavInput::Back)) return;
  for (auto it = backListeners_.rbegin(); it != backListeners_.rend(); ++it) {
    GameObject* o = it->owner.get();
    if (!o || !o->activeInHierarchy()) continue;
    // Copied because the callback may remove its own listener, which would destroy the function
    // while it runs.
    auto fn = it->fn;
    fn();
    return;
  }
  backUnhandled_ = true;
}

void Input::onNav(NavInput in) {
  // Set before the listeners run, so they already see navigating() as true.
  navigating_ = true;
  if (offerToListeners(in)) return;
  // The fallback may be unset, and calling an empty std::function throws.
  if (navFallback_) navFallback_(in);
}

}  // namespace engine
