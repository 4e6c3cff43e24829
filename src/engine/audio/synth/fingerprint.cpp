/*
 * Feeds the render version and then the score, field by field, into one running 64-bit hash. Each
 * byte is mixed into the state left by those before it, so the order of the calls is part of the
 * result, and changing it makes cached clips miss. Fields go in singly because whole structs could
 * bring in padding bytes.
 */
#include "engine/audio/synth/fingerprint.h"

namespace engine::audio::synth {

namespace {

struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  template <class T>
  void value(T v) {
    bytes(&v, sizeof v);
  }
};

// A new Instrument field that affects the sound must be added here, or clips that differ in it
// alone share a hash.
void hashInstrument(Fnv& f, const Instrument& i) {
  f.value(static_cast<int>(i.wave));
  f.value(i.pulseWidth);
  f.value(i.detuneCents);
  f.value(i.subLevel);
  f.value(i.env.attack);
  f.value(i.env.decay);
  f.value(i.env.sustain);
  f.value(i.env.release);
  f.value(i.cutoffHz);
  f.value(i.filterEnvHz);
  f.value(i.vibratoHz);
  f.value(i.vibratoDepth);
  f.value(i.vibratoDelay);
  f.value(i.sweepSemitones);
  f.value(i.decayTime);
  f.value(i.gain);
  f.value(i.pan);
  f.value(static_cast<int>(i.drum));
}

}  // namespace

std::uint64_t fingerprint(const Score& s) {
  Fnv f;
  f.value(kRenderVersion);
  f.bytes(s.name.data(), s.name.size());
  f.value(s.bpm);
  f.value(s.beats);
  f.value(s.loop);
  f.value(s.echoSeconds);
  f.value(s.echoFeedback);
  f.value(s.echoMix);
  f.value(s.peakDb);
  for (const auto& part : s.parts) {
    hashInstrument(f, part.instrument);
    // The count marks where this part's notes end and the next instrument begins.
    f.value(part.notes.size());
    for (const auto& n : part.notes) {
      f.value(n.beat);
      f.value(n.length);
      f.value(n.pitch);
      f.value(n.velocity);
    }
  }
  return f.h;
}

}  // namespace engine::audio::synth
