/*
 * Keeps a list of handlers, each tied to an owner object and one action kind, and lets them accept
 * or refuse an action. A bound button's tap goes through issue(), as does an action from code, so
 * both meet the same checks and reach the same listeners. bindButton() builds on addHandler() and
 * also records the button, so that two shown buttons with an equal action can be detected. Owners
 * are held as references that turn null when the object is gone, and entries of dead owners are
 * swept out at the next registration. Callbacks may register more while they run, so issue() and
 * beforeUpdate() walk over copies.
 */
#include "play/action_layer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"

namespace play {

// A handler whose owner is only hidden stays registered; live() is asked each time instead, so it
// works again once the owner is shown.
void ActionLayer::addHandler(std::size_t kind, engine::ObjectRef owner, Accept accept, List list) {
  // Handlers of objects that are gone are dropped here, so the list never grows over scenes.
  std::erase_if(handlers_, [](const Handler& h) { return !h.owner; });
  handlers_.push_back({kind, owner, std::move(accept), std::move(list)});
}

void ActionLayer::addFrameHook(engine::ObjectRef owner, std::function<void()> read) {
  std::erase_if(frameHooks_, [](const auto& hook) { return !hook.first; });
  frameHooks_.emplace_back(owner, std::move(read));
}

void ActionLayer::beforeUpdate(engine::Engine&) {
  // A hook may call addFrameHook(), which erases from and appends to the vector, so the loop runs
  // on a copy. The owner is tested just before its own call, so a hook that hides a later owner
  // also silences that owner's hook.
  const auto hooks = frameHooks_;
  for (const auto& [owner, read] : hooks) {
    if (owner && !owner->destroyPending() && owner->activeInHierarchy()) read();
  }
}

namespace {

// Takes null, so callers can pass the get() of a reference whose object is gone and have it count
// as not shown.
bool shown(const engine::GameObject* object) {
  return object && !object->destroyPending() && object->activeInHierarchy();
}

/// "SettingsCanvas/SettingsPanel/Box/Close": where a button is, for messages.
std::string pathOf(const engine::GameObject& object) {
  std::vector<const std::string*> names;
  // The climb goes from the object up to its root, giving Close, Box, SettingsPanel,
  // SettingsCanvas; the loop below reads it backwards to put the root first.
  for (const engine::GameObject* o = &object; o; o = o->parent()) names.push_back(&o->name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

std::string clashText(const Action& action, const engine::GameObject& first,
                      const engine::GameObject& second) {
  return "two shown buttons issue " + toText(action) + ": " + pathOf(first) + " and " +
         pathOf(second);
}

}  // namespace

bool ActionLayer::live(const Handler& handler) const { return shown(handler.owner.get()); }

// Results keep the order of binding, so in a clash message the button bound earlier is named
// first.
std::vector<const engine::GameObject*> ActionLayer::shownButtons(const Action& action) const {
  std::vector<const engine::GameObject*> out;
  for (const auto& b : buttons_) {
    if (shown(b.owner.get()) && b.action == action) out.push_back(b.owner.get());
  }
  return out;
}

std::vector<std::string> ActionLayer::sharedActions() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const engine::GameObject* first = buttons_[i].owner.get();
    if (!shown(first)) continue;
    // Starting at i + 1 reports each pair once: three shown buttons with one action give three
    // lines, 1-2, 1-3 and 2-3.
    for (size_t j = i + 1; j < buttons_.size(); ++j) {
      const engine::GameObject* second = buttons_[j].owner.get();
      if (second != first && shown(second) && buttons_[j].action == buttons_[i].action)
        out.push_back(clashText(buttons_[i].action, *first, *second));
    }
  }
  return out;
}

void ActionLayer::bindButton(engine::ui::Button& button, const Action& action,
                             std::function<void()> run) {
  std::erase_if(buttons_, [](const BoundButton& b) { return !b.owner; });
  // A button bound while hidden skips this check, which is why issue() looks for clashes again.
  // The throw comes before the button is recorded or given a handler, so a refused binding adds
  // nothing.
  if (shown(&button.gameObject())) {
    for (const engine::GameObject* other : shownButtons(action)) {
      if (other != &button.gameObject())
        throw std::logic_error(clashText(action, *other, button.gameObject()));
    }
  }
  buttons_.push_back({button.gameObject(), action});
  // The closures below outlive this call and may outlive the button, so they hold a reference they
  // can test for null, not the raw pointer.
  engine::Ref<engine::ui::Button> ref(&button);
  auto open = [ref] {
    const engine::ui::Button* b = ref.get();
    return b && b->enabled() && b->interactable && play::reachable(b->gameObject());
  };
  addHandler(
      action.index(), button.gameObject(),
      [open, action, run = std::move(run)](const Action& asked) {
        // Handlers are filed by kind alone, so the whole action must still be compared: two
        // actions of one kind with different values belong to different buttons.
        if (asked != action || !open()) return false;
        // An empty `run` is allowed; the action is then accepted and told to the listeners with no
        // other effect here.
        if (run) run();
        return true;
      },
      [open, action](std::vector<Action>& out) {
        if (open()) out.push_back(action);
      });
  // The tap does not call `run` itself. Going through issue() subjects it to the clash and reentry
  // checks and gets it recorded.
  button.onClick.addListener([ref, action] {
    if (auto* b = ref.get()) actionLayer(b->engine()).issue(action);
  });
}

bool ActionLayer::issue(const Action& action) {
  if (issuing_) {
    // An action that runs another would be logged twice over; the outer one is the decision.
    lastRefusal_ = std::string(nameOf(action)) + " issued while another action runs";
    return false;
  }
  struct Issuing {
    bool& flag;
    explicit Issuing(bool& f) : flag(f) { flag = true; }
    ~Issuing() { flag = false; }  // also when a handler throws
  };
  // Buttons built hidden are shown later: two of one action shown at once would make a tap on
  // either press whichever registered last.
  if (const auto same = shownButtons(action); same.size() > 1) {
    lastRefusal_ = clashText(action, *same[0], *same[1]);
    engine::logError(lastRefusal_);
    return false;
  }
  bool accepted = false;
  {
    const Issuing guard(issuing_);
    // Newest first: a panel opened over a screen registers after it. A handler may register
    // others while it runs, so walk over a copy of those of this kind.
    std::vector<Handler> handlers;
    for (const auto& h : handlers_) {
      if (h.kind == action.index()) handlers.push_back(h);
    }
    // live() is asked again for each handler, since one that ran earlier in this loop and refused
    // may have hidden or destroyed the owner of the next.
    for (auto it = handlers.rbegin(); it != handlers.rend() && !accepted; ++it) {
      if (live(*it)) accepted = it->accept(action);
    }
  }
  if (!accepted) {
    lastRefusal_ = toText(action) + " is not accepted now";
    return false;
  }
  // Between frames an action belongs to the next one; a replay applies it just before that
  // frame's clocks advance (the recorder notes it as early).
  const long frame = engine_.time().frameCount + (engine_.inFrame() ? 0 : 1);
  // The copy lets a listener add or remove listeners while being told; such a change takes effect
  // from the next action. With frameCount at 120, they hear 120 during a frame and 121 between
  // frames.
  const auto listeners = listeners_;
  for (const auto& [id, fn] : listeners) fn(frame, action);
  return true;
}

std::vector<Action> ActionLayer::available() const {
  std::vector<Action> out;
  // Found once here and used by reachable() for every button asked below. The list must be dropped
  // before returning, as it holds raw canvas pointers that later changes to the scene could leave
  // stale.
  canvases_ = engine::ui::canvasesInDrawOrder(engine_);
  for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
    // A handler registered without a list can still accept actions, but they do not show up here.
    if (!live(*it) || !it->list) continue;
    std::vector<Action> some;
    it->list(some);
    for (auto& a : some) {
      // Two handlers may offer an equal action; it is kept once, at the place of the newest
      // handler that listed it.
      if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(std::move(a));
    }
  }
  canvases_.reset();
  return out;
}

int ActionLayer::addListener(Listener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  // Returns the id just stored and then steps on: the first listener gets 1, the next 2. Ids are
  // not reused after a removal.
  return nextListener_++;
}

void ActionLayer::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

ActionLayer& actionLayer(engine::Engine& engine) {
  if (auto* layer = engine.getSystem<ActionLayer>()) return *layer;
  return engine.addSystem(std::make_unique<ActionLayer>(engine));
}

bool ActionLayer::reachable(const engine::GameObject& object) const {
  if (object.destroyPending() || !object.activeInHierarchy()) return false;
  const auto* rect = object.getBehaviour<engine::ui::RectTransform>();
  // An object without a rectangle has no centre to test, so being shown is enough.
  if (!rect) return true;
  const engine::Rect r = rect->screenRect();
  const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  const engine::ui::RaycastResult front = canvases_
                                              ? engine::ui::raycastFirst(*canvases_, centre)
                                              : engine::ui::raycastFirst(object.engine(), centre);
  // The hit is often a child, such as a label on the button, so the climb from it looks for
  // `object` among its parents. If nothing was hit the loop does not run and the answer is false.
  for (const engine::GameObject* o = front.gameObject; o; o = o->parent()) {
    if (o == &object) return true;
  }
  return false;
}

bool reachable(const engine::GameObject& object) {
  const auto* layer = object.engine().getSystem<ActionLayer>();
  // With no layer installed, a temporary one answers; it has no stored canvases, so it raycasts
  // through the engine, and nothing gets installed by a mere question.
  return layer ? layer->reachable(object) : ActionLayer(object.engine()).reachable(object);
}

}  // namespace play
