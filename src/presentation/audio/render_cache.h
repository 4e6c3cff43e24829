// Rendered clips kept as files, so a clip is synthesized once per machine, not once per start.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/synth/synth.h"

namespace sound {

/// The samples of `score`: read from the cache in `folder` (created when missing) when this
/// very score was rendered before, else rendered and stored there. A damaged file is rendered
/// anew; an empty `folder` renders without a cache. With a `decode`, a compressed render of this
/// very score in `folder` (made at build time, see cacheFileName) is read before any of that.
engine::audio::PcmData renderCached(const engine::audio::synth::Score& score,
                                    const std::string& folder,
                                    const engine::audio::FileDecoder& decode = {});

/// The file name a render of `score` goes by in a cache folder, with `extension` (".pcm" for
/// the game's own cache, ".ogg" for a compressed render); it changes whenever the score does.
std::string cacheFileName(const engine::audio::synth::Score& score, const std::string& extension);

}  // namespace sound
