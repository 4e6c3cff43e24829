/*
 * Fills in synthesizer settings for a fixed set of voices and returns each as a fresh value, so a
 * caller may alter its own copy without touching other tracks. Each function sets the fields that
 * shape its voice and leaves the rest at the defaults of Instrument. Gain and pan are passed
 * through unchanged.
 */
#include "presentation/audio/instruments.h"

namespace sound::inst {

Instrument flute(float gain, float pan) {
  Instrument i;
  i.wave = Wave::Triangle;
  i.env = {0.04f, 0.2f, 0.75f, 0.18f};
  i.vibratoHz = 5.2f;
  i.vibratoDepth = 0.12f;
  i.vibratoDelay = 0.25f;
  i.cutoffHz = 3500;
  i.gain = gain;
  i.pan = pan;
  return i;
}

Instrument pulseLead(float gain, float pan) {
  Instrument i;
  i.wave = Wave::Square;
  i.pulseWidth = 0.3f;
  i.env = {0.008f, 0.12f, 0.6f, 0.09f};
  i.cutoffHz = 2600;
  i.filterEnvHz = 2200;
  i.vibratoHz = 5.5f;
  i.vibratoDepth = 0.08f;
  i.vibratoDelay = 0.3f;
  i.gain = gain;
  i.pan = pan;
  return i;
}

Instrument sawLead(float gain, float pan) {
  Instrument i;
  i.wave = Wave::Saw;
  i.detuneCents = 9;
  i.env = {0.015f, 0.2f, 0.7f, 0.15f};
  i.cutoffHz = 1800;
  i.filterEnvHz = 1800;
  i.vibratoHz = 5.f;
  i.vibratoDepth = 0.15f;
  i.vibratoDelay = 0.3f;
  i.gain = gain;
  i.pan = pan;
  return i;
}

Instrument bell(float gain, float pan) {
  Instrument i;
  i.wave = Wave::Sine;
  i.subLevel = 0.f;
  // An octave is 1200 cents, so while sawLead and strings detune by 9 and 12 cents to thicken one
  // note, this value moves the partial twelve semitones away.
  i.detuneCents = 1200 * 1.0f;  // octave partial gives the glassy ring
  i.env = {0.002f, 0.05f, 0.8f, 0.6f};
  i.decayTime = 0.7f;
  i.gain = gain;
  i.pan = pan;
  return i;
}

Instrument pluck(float gain, float pan) {
  Instrument i;
  i.wave = Wave::Saw;
  i.env = {0.003f, 0.15f, 0.2f, 0.12f};
  i.cutoffHz = 900;
  i.filterEnvHz = 2500;
  i.decayTime = 0.35f;
  i.gain = gain;
  i.pan = pan;
  return i;
}

Instrument strings(float gain, float pan) {
  Instrument i;
  i.wave = Wave::Saw;
  i.detuneCents = 12;
  i.env = {0.35f, 0.3f, 0.85f, 0.5f};
  i.cutoffHz = 1400;
  i.vibratoHz = 4.5f;
  i.vibratoDepth = 0.05f;
  i.gain = gain;
  i.pan = pan;
  return i;
}

Instrument organ(float gain, float pan) {
  Instrument i;
  i.wave = Wave::Square;
  i.pulseWidth = 0.5f;
  i.subLevel = 0.5f;
  i.env = {0.02f, 0.1f, 0.8f, 0.12f};
  i.cutoffHz = 1600;
  i.gain = gain;
  i.pan = pan;
  return i;
}

// Takes no pan, like synthBass, so the low voices stay at the default position of Instrument.
Instrument bass(float gain) {
  Instrument i;
  i.wave = Wave::Triangle;
  i.subLevel = 0.35f;
  i.env = {0.005f, 0.15f, 0.8f, 0.06f};
  i.gain = gain;
  return i;
}

Instrument synthBass(float gain) {
  Instrument i;
  i.wave = Wave::Saw;
  i.subLevel = 0.6f;
  i.env = {0.004f, 0.18f, 0.6f, 0.06f};
  i.cutoffHz = 380;
  i.filterEnvHz = 900;
  i.gain = gain;
  return i;
}

Instrument drum(Drum kind, float gain, float pan) {
  Instrument i;
  // The kind alone selects the sound here; wave, envelope and filter keep their defaults.
  i.drum = kind;
  i.gain = gain;
  i.pan = pan;
  return i;
}

}  // namespace sound::inst
