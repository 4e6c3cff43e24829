// First-time hints as a service of the game: a short note the first time a thing matters in a
// profile (a flyer, a back attack, a chest, a magic card, a shop), shown once per profile. The
// place a thing happens asks for its hint with one call, `hints::notice(engine, context,
// HintId::Chest)`; what draws the note is installed on the engine by the screens
// (`hints::installBoard`, which scenes::registerAll calls), so the battle knows no screen.
#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/store.h"

struct GameContext;

enum class HintId { Flyer, BackAttack, Chest, MagicCard, Shop, RubyShop, LastEnemy };

namespace hints {

/// Every hint there is.
inline constexpr HintId kAll[] = {HintId::Flyer,     HintId::BackAttack, HintId::Chest,
                                  HintId::MagicCard, HintId::Shop,       HintId::RubyShop,
                                  HintId::LastEnemy};

/// The store key that records the hint as seen (stable: stored on players' machines).
const std::string& storeKey(HintId id);
bool seen(engine::KeyValueStore& store, HintId id);
/// Marks every hint seen (a profile that has played; tests that are not about hints).
void markAllSeen(engine::KeyValueStore& store);

/// What shows a hint in one game.
class HintDisplay : public engine::System {
 public:
  /// Shows the hint, or queues it behind the one on show; true when it is shown or waiting.
  virtual bool show(GameContext& context, HintId id) = 0;
};

/// Installs `display` on `engine` (outside a frame), in place of any installed before.
void installDisplay(engine::Engine& engine, std::unique_ptr<HintDisplay> display);

/// Shows the hint unless this profile has seen it or the game shows no hints; true when it is
/// shown or waiting.
bool notice(engine::Engine& engine, GameContext& context, HintId id);

}  // namespace hints
