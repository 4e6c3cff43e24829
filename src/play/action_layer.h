// The one way a player's decision reaches the game: screens register what they accept while
// shown, the interface and any bot issue actions here, and the layer refuses what a tap would
// be refused (a hidden or covered button, too little energy or gold, a full deck, a paused
// battle, a line still being typed). Every accepted action is told to the listeners with its
// frame, which is how a run is recorded.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "play/action.h"

namespace engine::ui {
class Button;
class Canvas;
}  // namespace engine::ui

namespace play {

class ActionLayer : public engine::System {
 public:
  /// Runs `action` if it is accepted now; false (and nothing changes) when refused.
  using Accept = std::function<bool(const Action& action)>;
  /// Appends the actions of this handler's kind that would be accepted now.
  using List = std::function<void(std::vector<Action>& out)>;
  using Listener = std::function<void(long frame, const Action& action)>;

  explicit ActionLayer(engine::Engine& engine) : engine_(engine) {}

  /// Lets `owner` accept actions of kind `kind` (an index into Action, see kindOf) while it
  /// lives and is shown. Handlers of a kind are asked newest first; the first that accepts
  /// wins.
  void addHandler(std::size_t kind, engine::ObjectRef owner, Accept accept, List list);
  template <class T>
  void addHandler(engine::ObjectRef owner, Accept accept, List list) {
    addHandler(kindOf<T>(), owner, std::move(accept), std::move(list));
  }
  /// Makes a tap on `button` issue `action`, and `action` run `run` while the button is shown,
  /// interactable and not covered at its centre by another element (a panel over it, a fade).
  /// Every shown button issues an action of its own, or a replay could not tell which was
  /// pressed: binding a shown button to the action of another shown one throws
  /// std::logic_error naming both.
  void bindButton(engine::ui::Button& button, const Action& action, std::function<void()> run);
  /// One line for each two shown buttons that issue one action (naming both), empty when every
  /// shown button's action is its own.
  std::vector<std::string> sharedActions() const;

  /// Calls `read` at the start of every frame while `owner` lives and is shown, after the
  /// input is dispatched: the place to turn inputs that are not taps (keys, the window's focus)
  /// into actions, where a replay applies its own.
  void addFrameHook(engine::ObjectRef owner, std::function<void()> read);
  void beforeUpdate(engine::Engine& engine) override;

  /// Runs the action if the game accepts it now; tells the listeners. Issue actions before the
  /// frame's updates (from input or a System's beforeUpdate), where a replay applies them.
  bool issue(const Action& action);
  /// Every action that would be accepted now (PlayCard: one per playable slot, at a suggested
  /// point on the field).
  std::vector<Action> available() const;
  /// True when a tap at the centre of `object` reaches it (or one of its children) first.
  bool reachable(const engine::GameObject& object) const;
  /// Why the last refused action was refused (for logs and tests).
  const std::string& lastRefusal() const { return lastRefusal_; }

  /// Called for every accepted action with the frame it acted in: time().frameCount during a
  /// frame, the next frame's number between frames. Returns an id.
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  struct Handler {
    std::size_t kind;
    engine::ObjectRef owner;
    Accept accept;
    List list;
  };
  struct BoundButton {
    engine::ObjectRef owner;
    Action action;
  };
  bool live(const Handler& handler) const;
  /// The shown bound buttons that issue `action`.
  std::vector<const engine::GameObject*> shownButtons(const Action& action) const;
  engine::Engine& engine_;
  std::vector<Handler> handlers_;
  std::vector<BoundButton> buttons_;
  std::vector<std::pair<engine::ObjectRef, std::function<void()>>> frameHooks_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  std::string lastRefusal_;
  bool issuing_ = false;
  /// The shown canvases while available() runs: nothing changes then, and every button asks.
  mutable std::optional<std::vector<engine::ui::Canvas*>> canvases_;
};

/// The engine's layer, installed on first use.
ActionLayer& actionLayer(engine::Engine& engine);
/// True when a tap at the centre of `object` reaches it (or one of its children) first: it is
/// shown and nothing is drawn over it that takes touches.
bool reachable(const engine::GameObject& object);

}  // namespace play
