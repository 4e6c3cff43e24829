/*
 * Files every hit under two lifetimes: a fixed ring for the current battle, and damage sums that
 * last until startRun. afterUpdate advances the clocks by the active scene's name, and record
 * stamps the hit from the battle clock, so whatever time the caller put in the hit is overwritten.
 * Clearing the ring only resets indices and the clock; old entries stay in the array but are out
 * of reach while count_ is 0.
 */
#include "battle/hero_hit_log.h"

#include <memory>

#include "core/scene_names.h"

HeroHitLog& HeroHitLog::of(engine::Engine& engine) {
  if (auto* log = engine.getSystem<HeroHitLog>()) return *log;
  return engine.addSystem(std::make_unique<HeroHitLog>());
}

void HeroHitLog::afterUpdate(engine::Engine& engine) {
  const std::string& scene = engine.activeScene();
  if (scene == scene_names::kBattleScene || scene == scene_names::kShopScene) {
    runSeconds_ += engine.time().deltaTime;
  }
  if (scene == scene_names::kBattleScene) battleTime_ += engine.time().deltaTime;
}

void HeroHitLog::startRun(double playedSeconds) {
  runDamage_.clear();
  runSeconds_ = playedSeconds;
  clearBattle();
}

void HeroHitLog::startBattle(std::string snapshot) {
  clearBattle();
  battleSnapshot_ = std::move(snapshot);
}

void HeroHitLog::clearBattle() {
  next_ = 0;
  count_ = 0;
  battleTime_ = 0;
}

void HeroHitLog::record(HeroHit hit) {
  hit.time = battleTime_;
  ring_[next_] = hit;
  next_ = (next_ + 1) % kCapacity;
  if (count_ < kCapacity) ++count_;
  if (hit.attacker != CardId::Player) runDamage_[hit.attacker] += hit.damage;
}

const HeroHit* HeroHitLog::lastHit() const {
  if (count_ == 0) return nullptr;
  return &ring_[(next_ + kCapacity - 1) % kCapacity];
}

std::vector<HeroHit> HeroHitLog::lastSeconds(double seconds) const {
  std::vector<HeroHit> hits;
  const HeroHit* last = lastHit();
  if (!last) return hits;
  for (std::size_t i = 0; i < count_; ++i) {
    // The oldest hit lies count_ places behind next_, and kCapacity is added first because the
    // indices are unsigned. With 3 hits and next_ at 3 the walk starts at (3 + 64 - 3) % 64 = 0;
    // in a full ring it starts at next_ itself.
    const HeroHit& h = ring_[(next_ + kCapacity - count_ + i) % kCapacity];
    if (h.time >= last->time - seconds) hits.push_back(h);
  }
  return hits;
}

CardId HeroHitLog::topAttacker() const {
  CardId top = CardId::Player;
  int most = 0;
  for (const auto& [id, damage] : runDamage_) {
    // Strictly greater: on a tie the attacker that comes first in the map's order stays on top.
    if (damage > most) {
      most = damage;
      top = id;
    }
  }
  return top;
}
