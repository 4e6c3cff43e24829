// What the battle shows and sounds beyond the fighting itself: the low-HP warning, the marker of
// the next enemy entry and the marks on the enemies a dragged card would go for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ids.h"
#include "engine/math.h"
#include "engine/object.h"

class BattleGameManager;
class PlayerUnit;
class SeManager;
class Unit;
struct GameContext;

/// While the hero's HP is at most kThreshold: a red vignette round the field that pulses
/// (steady with reduced motion) and a heartbeat every kBeatSeconds.
class LowHpWarning : public engine::Behaviour {
 public:
  static constexpr int kThreshold = 20;
  static constexpr float kBeatSeconds = 1.1f;

  LowHpWarning(bool reducedMotion) : reducedMotion_(reducedMotion) {}
  /// The vignette (an ui::Image); scene.
  engine::ObjectRef vignette;
  engine::Ref<PlayerUnit> hero;
  std::function<bool()> battleOver;
  std::string heartbeatSe = "heartbeat";

  void update() override;
  bool warning() const { return warning_; }
  int beats() const { return beats_; }

 private:
  bool reducedMotion_;
  bool warning_ = false;
  float beatClock_ = 0;
  float pulse_ = 0;
  int beats_ = 0;
};

/// The marker at the top of the field where the next enemy will enter, shown from one second
/// before the entry.
class EntryMarker : public engine::Behaviour {
 public:
  engine::Ref<BattleGameManager> manager;
  /// The marker (under the battle canvas); scene.
  engine::ObjectRef marker;
  engine::ObjectRef canvasObject;

  void update() override;

 private:
  float blink_ = 0;
};

/// While a card is dragged: rings under the enemies its units would go for (the nearest in
/// their search range), or every enemy its spell would strike.
class TargetMarks : public engine::Behaviour {
 public:
  /// Marks the targets of `card` played at `at`.
  void show(GameContext& context, CardId card, engine::Vec3 at);
  void hide();
  /// The units marked now.
  const std::vector<engine::ObjectRef>& marked() const { return marked_; }
  void onDestroy() override;

 private:
  engine::GameObject& mark(size_t index);
  std::vector<engine::ObjectRef> marks_;
  std::vector<engine::ObjectRef> marked_;
};
