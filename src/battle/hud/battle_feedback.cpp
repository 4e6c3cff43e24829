/*
 * Holds three displays that do not depend on each other. LowHpWarning and EntryMarker work out in
 * each update whether they are due and switch their scene object only when its state differs.
 * TargetMarks has no update: a caller runs show with a card and a point, as often as the point
 * moves, and hide at the end. Its rings form a pool that grows to the largest number of targets
 * needed and is used again by later calls.
 */
#include "battle/hud/battle_feedback.h"

#include <cmath>
#include <limits>

#include "battle/battle_effects.h"
#include "battle/battle_game_manager.h"
#include "battle/battle_layers.h"
#include "battle/field_view.h"
#include "battle/hud/battle_pictures.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/card_catalog.h"
#include "core/game_context.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "presentation/se_manager.h"

using engine::Vec3;

namespace {
// The marker sits just under the top bar (canvas units, origin bottom-left).
constexpr float kMarkerY = 1920 - 170 - 60;
constexpr float kEntryY = 6;
}  // namespace

void LowHpWarning::update() {
  // A hero at exactly kThreshold is warned, one at 0 HP is not, and battleOver may be left unset.
  const bool low = hero && hero->hp > 0 && hero->hp <= kThreshold && !(battleOver && battleOver());
  // Only the change to low presets the clock, so a hero who stays low keeps an even beat.
  if (low && !warning_) beatClock_ = kBeatSeconds;  // the first beat at once
  warning_ = low;
  if (vignette && vignette->activeSelf() != low) vignette->setActive(low);
  if (!low) return;
  const float dt = time().deltaTime;
  beatClock_ += dt;
  if (beatClock_ >= kBeatSeconds) {
    beatClock_ = 0;
    ++beats_;
    if (auto* se = hero->seManager.get()) se->playOneShot(heartbeatSe);
  }
  auto* g = vignette ? vignette->getBehaviour<engine::Graphic>() : nullptr;
  if (!g) return;
  if (reducedMotion_) {
    g->setAlpha(0.7f);
    return;
  }
  // Swells with each beat and eases off until the next.
  pulse_ = beatClock_ / kBeatSeconds;
  // Alpha is 0.9 on the beat, about 0.51 halfway to the next and about 0.46 just before it.
  g->setAlpha(0.45f + 0.45f * std::exp(-4.f * pulse_));
}

void EntryMarker::update() {
  if (!marker) return;
  float seconds = 0, x = 0;
  const bool due = manager && manager->nextEntry(seconds, x) && canvasObject;
  if (marker->activeSelf() != due) marker->setActive(due);
  if (!due) return;
  // Only the x of the result is used; the height on the canvas is fixed at 1920 - 170 - 60 = 1690.
  const engine::Vec2 at = field_view::worldToCanvas(*canvasObject.get(), {x, kEntryY, 0});
  marker->setLocalPosition({at.x, kMarkerY, 0});
  blink_ += time().deltaTime;
  if (auto* g = marker->getBehaviour<engine::Graphic>()) {
    // Swings between 0.2 and 1, a little under two blinks a second.
    g->setAlpha(0.6f + 0.4f * std::cos(blink_ * 12.f));
  }
}

engine::GameObject& TargetMarks::mark(size_t index) {
  while (marks_.size() <= index) {
    engine::GameObject& o = engine().createObject("TargetMark");
    // Over the range circle (50), round the unit.
    battle_pictures::install(engine());
    battle_effects::addSprite(o, battle_pictures::kTargetRing, {1.4f, 1.4f}, 51);
    o.setActive(false);
    marks_.emplace_back(o);
  }
  return *marks_[index].get();
}

void TargetMarks::show(GameContext& context, CardId card, Vec3 at) {
  marked_.clear();
  const CardData* data = context.cards().getCardData(card);
  auto* world = engine().getSystem<engine::physics::PhysicsWorld>();
  if (data && world) {
    const bool spell = data->cardType == CardData::CardType::Magic;
    const bool aid = spell && data->isAid;
    // Helping spells look for the hero's side, and all other cards for the enemies.
    const int layer = aid ? battle_layers::kFriendLayerNum : battle_layers::kEnemyLayerNum;
    const float range = spell ? data->magicRange : Unit::kSearchRange;
    const bool fighter = data->cardType == CardData::CardType::Fighter;
    Unit* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto* body : world->overlapCircle(at.xy(), range, layer)) {
      engine::GameObject& o = body->gameObject();
      auto* u = o.getBehaviour<Unit>();
      if (!u || !u->unitData || o.destroyPending()) continue;
      // A spell marks everything in its circle, while a unit card goes on to find the single
      // nearest target.
      if (spell) {
        marked_.emplace_back(o);
        continue;
      }
      // Fighters pass over flying units, so a ground unit further off gets the ring even when a
      // flying one is closer.
      if (fighter && u->isFlying()) continue;
      const float d = Vec3::distance(at, o.position());
      if (d < best) {
        best = d;
        nearest = u;
      }
    }
    if (nearest) marked_.emplace_back(nearest->gameObject());
  }
  // Runs to the longer of the two lists, so that rings left from an earlier call are hidden. With
  // 5 rings and 2 targets, rings 0 and 1 move and 2 to 4 go dark; with more targets than rings,
  // mark makes the missing ones.
  for (size_t i = 0; i < marks_.size() || i < marked_.size(); ++i) {
    if (i >= marked_.size()) {
      if (marks_[i]) marks_[i]->setActive(false);
      continue;
    }
    engine::GameObject& m = mark(i);
    m.setPosition(marked_[i]->position());
    m.setActive(true);
  }
}

void TargetMarks::hide() {
  marked_.clear();
  for (auto& m : marks_) {
    if (m) m->setActive(false);
  }
}

void TargetMarks::onDestroy() {
  // The rings are objects of their own, created through the engine, so they have to be destroyed
  // along with their owner.
  for (auto& m : marks_) {
    if (m) m->destroy();
  }
}
