// The battle bar's game-speed button: 1x, 1.5x, 2x in turn. It sets the engine's game speed
// (more fixed frames per real frame, so the battle plays out exactly as at 1x, only sooner),
// starts from the player's setting and keeps the last choice there; the speed is back to 1
// as soon as the battle is decided or the scene goes.
#pragma once

#include <functional>

#include "engine/object.h"

struct GameContext;

class SpeedToggle : public engine::Behaviour {
 public:
  explicit SpeedToggle(GameContext& context) : context_(context) {}

  /// The button's label (an ui::Text); scene.
  engine::ObjectRef label;
  /// True once the battle is decided; scene.
  std::function<bool()> battleOver;

  void start() override;
  void update() override;
  void onDestroy() override;

  /// The next speed of the list, stored as the player's setting.
  void cycle();
  int speedPercent() const { return speedPercent_; }

 private:
  void apply();
  GameContext& context_;
  int speedPercent_ = 100;
  bool over_ = false;
};

/// Shows its object while game time is held still by the deck list or the treasure list, so a
/// stopped battle says so (the pause menu and a first-time hint say it themselves).
class PausedBadge : public engine::Behaviour {
 public:
  engine::ObjectRef badge;
  void update() override;
};
