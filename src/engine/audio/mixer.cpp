/*
 * Names map to groups and groups to two stored decibel levels, so all names exposed for one group
 * share its level, and levelDb and gain read it without a name.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
int index(Group g) { return g == Group::Music ? 0 : 1; }
}  // namespace

Mixer::Mixer(float startDb) {
  const float db = std::clamp(startDb, kSilentDb, kMaxDb);
  levels_[0] = levels_[1] = db;
}

void Mixer::expose(std::string name, Group group) { parameters_[std::move(name)] = group; }

bool Mixer::setFloat(std::string_view name, float db) {
  auto it = parameters_.find(name);
  // NaN is refused here because std::clamp would let it through, and the group's level would then
  // be NaN.
  if (it == parameters_.end() || std::isnan(db)) return false;
  levels_[index(it->second)] = std::clamp(db, kSilentDb, kMaxDb);
  return true;
}

bool Mixer::getFloat(std::string_view name, float& db) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  db = levels_[index(it->second)];
  return true;
}

float Mixer::levelDb(Group group) const { return levels_[index(group)]; }

float Mixer::dbToGain(float db) {
  if (db <= kSilentDb) return 0.f;
  return std::pow(10.f, db / 20.f);
}

}  // namespace engine::audio
