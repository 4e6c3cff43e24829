// The board that shows the first-time hints (play/hints.h): while one is up the game stands
// still, and a tap puts it away.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/store.h"
#include "play/hints.h"

struct GameContext;

namespace engine {
class Engine;
}

class HintBoard : public engine::Behaviour {
 public:
  explicit HintBoard(GameContext& context) : context_(context) {}

  /// The hint's title and text, (Japanese, English).
  struct Words {
    std::array<std::string, 2> title, body;
  };
  static const Words& words(HintId id);
  // The service's own, under the names the board's users know.
  static const std::string& storeKey(HintId id) { return hints::storeKey(id); }
  static bool seen(engine::KeyValueStore& store, HintId id) { return hints::seen(store, id); }
  static constexpr const auto& kAll = hints::kAll;
  static void markAllSeen(engine::KeyValueStore& store) { hints::markAllSeen(store); }

  /// Shows the hint unless this profile has seen it; true when it is shown or waiting. A hint
  /// waits for the one on show to go, for the scene's fade-in cover to clear (a pause under the
  /// cover would hold the cover, and the hint, forever), for a drag to end, and in a battle for
  /// a talk to end and for the newcomer's drag lesson to be given first.
  bool notice(HintId id);
  /// Puts the shown hint away (marking it seen) and shows the next waiting one.
  void dismiss();
  bool isShown() const { return showing_; }
  /// The hint on show; meaningful only while isShown().
  HintId shown() const { return queue_.front(); }
  /// Shows a waiting hint once the scene is uncovered.
  void update() override;

  // Scene references.
  engine::ObjectRef panel;
  engine::ObjectRef titleText;
  engine::ObjectRef bodyText;

 private:
  void showNextWhenUncovered();
  /// The game stands still while a hint is up: the pause is taken once, and given back at the
  /// scale it found.
  void pauseGame();
  void resumeGame();
  GameContext& context_;
  std::vector<HintId> queue_;
  bool showing_ = false;
  float resumeScale_ = 1;
  bool pausedByMe_ = false;
};

namespace hints {

/// A hidden hint board on its own canvas, over the game's panels.
HintBoard& buildHintBoard(engine::Engine& engine, GameContext& context);
/// Makes the hint board `engine`'s display of hints: each scene builds its board on first use.
/// Call outside a frame; a second call changes nothing.
void installBoard(engine::Engine& engine);

}  // namespace hints
