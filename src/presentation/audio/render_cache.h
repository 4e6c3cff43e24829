// Rendered clips kept as files, so a clip is synthesized once per machine, not once per start.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/synth/synth.h"

namespace sound {

/// Keeps rendered clips in `folder` (created when missing); "" turns the cache off.
void setRenderCacheFolder(std::string folder);
const std::string& renderCacheFolder();

/// The samples of `score`: read from the cache when this very score was rendered before,
/// else rendered (and stored when a cache folder is set). A damaged file is rendered anew.
engine::audio::PcmData renderCached(const engine::audio::synth::Score& score);

}  // namespace sound
