// The battle's passing effects: explosions, death bursts, entry puffs, treasure pop-ups, HP bars
// and damage numbers. They know no unit, so units and bullets can build them.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Text;
}

/// The lit part of an HP bar between the HP before the last hit and the HP now: held for
/// kHoldSeconds after each hit, then drained to the bar's value.
class LastHitChunk : public engine::Behaviour {
 public:
  static constexpr float kHoldSeconds = 0.6f;
  /// The chunk drains by this share of what is left of it each 1/60 s.
  static constexpr float kDrainPerFrame = 0.18f;
  engine::ObjectRef gaugeObject;
  engine::ObjectRef chunkObject;
  void update() override;
  /// The top of the chunk, as a share of the bar (the bar's value when nothing is lit).
  float top() const { return top_; }

 private:
  float last_ = 1;
  float top_ = 1;
  float hold_ = 0;
};

/// Marks a cue that pops over a good hit, with its words (tests find it).
class HitCue : public engine::Behaviour {
 public:
  std::string text;
};

namespace battle_effects {

/// A sprite of `picture` on `o`, drawn in `order`.
engine::Sprite& addSprite(engine::GameObject& o, const std::string& picture, engine::Vec2 size,
                          int order);
/// An area shot's explosion: fades out over 0.5 s and is gone after it.
void spawnExplosion(engine::Engine& engine, engine::Vec3 at);
/// The death burst: removed 1 s after it starts.
void spawnDeathBurst(engine::Engine& engine, engine::Vec3 at);
/// The puff where an enemy enters: plays once and hides itself.
void spawnEntryPuff(engine::Engine& engine, engine::Vec3 at);
/// The picture that rises from a broken treasure box.
engine::GameObject& makeTreasureGet(engine::Engine& engine, engine::Vec3 at);
/// A floating number under `canvas` at canvas point `at`.
engine::GameObject& makeDamageNumber(engine::GameObject& canvas, engine::Vec2 at, int value,
                                     engine::Color color);
/// Sets a floating number's words and looks (a new one's, or a reused one's afresh).
void styleDamageNumber(engine::ui::Text& text, int value, engine::Color color);
/// A hidden HP bar under `canvas`, in the colour of its side.
engine::GameObject& makeHpBar(engine::GameObject& canvas, bool friendSide = true);
/// Keeps the last hit's chunk of the HP bar `bar` (made by makeHpBar) lit for a moment before
/// it drains to the HP left (LastHitChunk).
void addLastHitChunk(engine::GameObject& bar);
/// The short note beside an HP bar (a chest's seconds left); empty hides it.
void setHpBarNote(engine::GameObject& bar, const std::string& note);
/// The word that pops over a good hit (a back attack, a shot at a flyer) under `canvas`, at
/// canvas point `at`, still; FloatingTexts moves it.
engine::GameObject& makeHitCue(engine::GameObject& canvas, engine::Vec2 at,
                               const std::string& words);
/// Sets a cue's words and looks (a new one's, or a reused one's afresh).
void styleHitCue(engine::GameObject& cue, engine::ui::Text& text, const std::string& words);
/// A short flash of the picture on `sprite` in `color` (its side's), fading back to its own
/// colour; its alpha, which a fade may own, is kept.
void flashHit(engine::GameObject& sprite, engine::Color color);

}  // namespace battle_effects
