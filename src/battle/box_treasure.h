// What a broken treasure box pays: one lower-rarity treasure the run does not own yet.
#pragma once

#include <optional>
#include <vector>

#include "core/ids.h"
#include "engine/object.h"
#include "engine/random.h"

class RunState;
class Treasure;

namespace box_treasure {
/// The treasure drawn from `catalog` for a box, or none when `owned` holds every lower-rarity
/// treasure.
std::optional<TreasureId> draw(const Treasure& catalog, const std::vector<TreasureId>& owned,
                               engine::Random& random);
/// Gives `id` to the run and shows its icon on the rising pop-up `pop`.
void give(RunState& run, const Treasure& catalog, TreasureId id, engine::GameObject& pop);
}  // namespace box_treasure
