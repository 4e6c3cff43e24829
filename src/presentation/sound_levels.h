// The two mixer groups at the player's volumes, or silent while the sound switch is off: the
// switch wins, and turning it back on restores the chosen volumes.
#pragma once

#include "core/settings.h"
#include "engine/audio/mixer.h"
#include "engine/store.h"

namespace sound {

/// Writes the music and effects levels of `settings` into `mixer`, or silence when `muted`.
void applyLevels(engine::audio::Mixer& mixer, const Settings& settings, bool muted);
/// The same from what `store` holds: the settings and the profile's sound switch.
void applyStoredLevels(engine::audio::Mixer& mixer, engine::KeyValueStore& store);

}  // namespace sound
