// The game's sound effects, one score each, looked up by clip name.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/synth/synth.h"

namespace sound::effects {

struct Effect {
  std::string_view name;
  std::string_view what;  ///< what the player hears it for
  engine::audio::synth::Score (*score)();
};

/// Every effect, in a stable order.
const std::vector<Effect>& all();

}  // namespace sound::effects
