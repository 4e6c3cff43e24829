// The game's audio set-up: the mixer's exposed parameters and levels, and the system of an
// engine.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/engine.h"

namespace sound {

/// The mixer's exposed levels of the music and of the effects.
inline const std::string kAudioMixerBgmTag = "BGMVol";
inline const std::string kAudioMixerSeTag = "SEVol";

/// Level of both groups when sound is on (decibels); the mute switch restores it.
inline constexpr float kUnmutedDb = -5.f;

/// The game's mixer: "BGMVol" (music) and "SEVol" (effects) exposed, both at kUnmutedDb.
engine::audio::Mixer gameMixer();
/// Opens the sound device (or, when none opens or `openDevice` is false, a silent output)
/// with the game's mixer and installs it in `engine`; an installed system is kept.
engine::audio::AudioSystem& installAudio(engine::Engine& engine, bool openDevice);
/// The engine's audio system, installing a silent one with the game's mixer when missing.
engine::audio::AudioSystem& audioOf(engine::Engine& engine);

}  // namespace sound
