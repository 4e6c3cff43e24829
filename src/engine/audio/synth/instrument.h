// An instrument: oscillator, envelope, filter and effects of one voice of the synthesizer.
#pragma once

namespace engine::audio::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level 0 to 1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.08f;
};

enum class Drum { None, Kick, Snare, HiHat, OpenHat, Clap, Tom, Shaker };

struct Instrument {
  Wave wave = Wave::Triangle;
  /// Duty cycle of the square wave (0.5 = square).
  float pulseWidth = 0.5f;
  /// A second oscillator this many cents above the first (0 = off) for a wider sound.
  float detuneCents = 0.f;
  /// Level of a sine one octave below (0 = off).
  float subLevel = 0.f;
  Envelope env{};
  /// Low-pass cutoff in Hz (0 = open); the envelope lifts it by filterEnvHz at the peak.
  float cutoffHz = 0.f;
  float filterEnvHz = 0.f;
  /// Vibrato rate in Hz and depth in semitones, fading in after vibratoDelay seconds.
  float vibratoHz = 0.f;
  float vibratoDepth = 0.f;
  float vibratoDelay = 0.2f;
  /// Pitch glide over the note: semitones reached at its end (sound effects).
  float sweepSemitones = 0.f;
  /// Exponential fade in seconds applied on top of the envelope (0 = none): plucks, bells.
  float decayTime = 0.f;
  /// Output level and stereo position (-1 left … 1 right).
  float gain = 0.3f;
  float pan = 0.f;
  /// A drum voice ignores the oscillator settings above.
  Drum drum = Drum::None;
};

}  // namespace engine::audio::synth
