// The game's instrument palette: every track and effect draws its voices from here, so the
// music keeps one recognisable sound.
#pragma once

#include "engine/audio/synth/synth.h"

namespace sound {

using engine::audio::synth::Drum;
using engine::audio::synth::Envelope;
using engine::audio::synth::Instrument;
using engine::audio::synth::Wave;

namespace inst {

/// Soft breathy lead with a late vibrato (calm melodies).
Instrument flute(float gain = 0.22f, float pan = 0.f);
/// Bright pulse lead (lively battle melodies).
Instrument pulseLead(float gain = 0.16f, float pan = 0.f);
/// Filtered saw lead with vibrato (bosses, drama).
Instrument sawLead(float gain = 0.16f, float pan = 0.f);
/// Bell / music box: fast attack, long ring.
Instrument bell(float gain = 0.18f, float pan = 0.f);
/// Plucked string: short, warm (arpeggios).
Instrument pluck(float gain = 0.14f, float pan = 0.f);
/// Slow string pad (chords).
Instrument strings(float gain = 0.07f, float pan = 0.f);
/// Reedy organ chords.
Instrument organ(float gain = 0.06f, float pan = 0.f);
/// Round triangle bass.
Instrument bass(float gain = 0.32f);
/// Growling filtered saw bass (tense tracks).
Instrument synthBass(float gain = 0.22f);
/// Drum voices.
Instrument drum(Drum kind, float gain, float pan = 0.f);

}  // namespace inst
}  // namespace sound
