// Points at what hurts the hero from out of the way: after each hit from an attacker that is
// not beside the hero (a shot from afar, an attacker off the field's view), an arrow round the
// hero turns towards it and its words say where it is and what it is ("from the left,
// Squirrel") for a moment.
#pragma once

#include <cstdint>
#include <string>

#include "core/ids.h"
#include "engine/math.h"
#include "engine/object.h"

class PlayerUnit;
struct GameContext;

class AttackerMarker : public engine::Behaviour {
 public:
  /// An attacker within this many world units of the hero is seen beside it: no marker.
  static constexpr float kNearHero = 2.5f;
  /// How far from the hero's middle the arrow stands, world units.
  static constexpr float kArrowRadius = 1.1f;
  static constexpr float kShowSeconds = 1.6f;
  static constexpr float kFadeSeconds = 0.4f;

  explicit AttackerMarker(GameContext& context) : context_(&context) {}
  engine::Ref<PlayerUnit> hero;
  /// The arrow (a world sprite pointing down as drawn) and the words (an ui::Text under the
  /// battle canvas); scene.
  engine::ObjectRef arrow;
  engine::ObjectRef words;
  engine::ObjectRef canvasObject;

  void update() override;
  bool showing() const { return left_ > 0; }
  /// The words shown for the last marked hit.
  const std::string& shownWords() const { return shownWords_; }

 private:
  void show(engine::Vec3 heroAt, engine::Vec3 from, CardId attacker);
  GameContext* context_;
  std::uint32_t seenHits_ = 0;
  float left_ = 0;
  std::string shownWords_;
};

/// Where `from` lies seen from `at`, as one of eight ways ("the left", "the upper right",
/// "above"), in the game's language, with the attacker's name: "from the left, Squirrel",
/// 「左から リス」.
std::string attackerWords(const GameContext& context, engine::Vec3 at, engine::Vec3 from,
                          CardId attacker);
