// "What hit you": the game-over panel's recap of the fatal battle. The last ten seconds of the
// hero's HP as a row of bars, one per hit (red for a hit from behind), the words that name the
// finishing blow, and the enemy that hurt the hero most over the run.
#pragma once

#include <string>
#include <vector>

#include "core/ids.h"
#include "engine/object.h"

struct GameContext;
class HeroHitLog;

namespace hit_recap {

/// Seconds of the fatal battle the recap covers.
inline constexpr double kWindowSeconds = 10;

/// The recap in words: the finishing blow, the window's hits and HP, the run's worst enemy.
std::vector<std::string> lines(const HeroHitLog& log, const GameContext& context);
/// The attacker's name in the game's language ("" for none).
std::string attackerName(CardId attacker, const GameContext& context);

/// The recap area: words and the HP chart, placed where the deck list stands (`size` wide).
class View : public engine::Behaviour {
 public:
  explicit View(GameContext& context) : context_(context) {}
  /// Fills the area from `log`.
  void show(const HeroHitLog& log);

 private:
  GameContext& context_;
  std::string summary_;
};

/// Builds the hidden area on `parent` at `position` (top anchor) of `size`.
View& build(GameContext& context, engine::GameObject& parent, engine::Vec2 position,
            engine::Vec2 size);

}  // namespace hit_recap
