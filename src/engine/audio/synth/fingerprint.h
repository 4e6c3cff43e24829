// A hash of everything that decides a score's rendered samples, for caches of rendered clips.
#pragma once

#include <cstdint>

#include "engine/audio/synth/score.h"

namespace engine::audio::synth {

/// Raised whenever the renderer's output changes for the same score, so old caches go stale.
inline constexpr std::uint32_t kRenderVersion = 1;

/// Equal for scores that render to identical samples (FNV-1a over every field and note).
std::uint64_t fingerprint(const Score& score);

}  // namespace engine::audio::synth
