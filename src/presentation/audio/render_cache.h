// Rendered clips kept as files, so a clip is synthesized once per machine, not once per start.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/synth/synth.h"

namespace sound {

/// The samples of `score`: read from the cache in `folder` (created when missing) when this
/// very score was rendered before, else rendered and stored there. A damaged file is rendered
/// anew; an empty `folder` renders without a cache.
engine::audio::PcmData renderCached(const engine::audio::synth::Score& score,
                                    const std::string& folder);

}  // namespace sound
