/*
 * Turns a score into 16-bit stereo samples. render sizes a float buffer with renderedFrames, and
 * renderNote adds every note to it through renderDrum or the renderTone loop for its wave. The
 * whole mix then gets its echo, a loop fold or an end fade, and peak scaling in toPcm, in that
 * order. Buffers are interleaved, so frame i sits at 2i (left) and 2i + 1 (right).
 */
#include "engine/audio/synth/render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::audio::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = kSampleRate;
// Sound that rings past a looping score's end and is folded onto its start.
constexpr double kLoopTailSeconds = 4.0;

// Deterministic white noise, so every render of a clip is identical.
struct Noise {
  std::uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.f;
  }
};

// Table sine: the oscillators' hot loop cannot afford std::sin per sample.
constexpr int kSineSize = 4096;
const std::array<float, kSineSize + 1>& sineTable() {
  static const auto kTable = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i)
      t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
    return t;
  }();
  return kTable;
}

// sin(2 pi phase) for phase in [0, 1).
inline double fastSin(double phase) {
  // Phase 0.25 gives x = 1024, the table's peak. A phase of 1 would read past the table's end, so
  // callers wrap theirs first.
  const double x = phase * kSineSize;
  const int i = static_cast<int>(x);
  const double f = x - i;
  const auto& t = sineTable();
  return t[i] + (t[i + 1] - t[i]) * f;
}

// Smooths the discontinuity of saw and square waves (fewer aliasing whistles).
inline double polyBlep(double t, double dt) {
  // t is the phase and dt its step per frame. In the step after the wrap the result runs from -1
  // to 0, in the step before it from 0 to 1, and elsewhere it is 0. Subtracted from a saw, it
  // brings both sides of the jump to 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

template <Wave W>
inline double oscillator(double phase, double dt, float pulseWidth, Noise& noise) {
  if constexpr (W == Wave::Sine) {
    return fastSin(phase);
  } else if constexpr (W == Wave::Triangle) {
    return 4.0 * std::abs(phase - 0.5) - 1.0;
  } else if constexpr (W == Wave::Saw) {
    return 2.0 * phase - 1.0 - polyBlep(phase, dt);
  } else if constexpr (W == Wave::Square) {
    double v = phase < pulseWidth ? 1.0 : -1.0;
    v += polyBlep(phase, dt);
    // Shifts the falling edge to phase 0 so polyBlep can smooth it too: at phase = pulseWidth,
    // shifted is 1 and wraps to 0. It is subtracted because this jump goes down.
    double shifted = phase + 1.0 - pulseWidth;
    if (shifted >= 1.0) shifted -= 1.0;
    return v - polyBlep(shifted, dt);
  } else {
    return noise.next();
  }
}

// Level of an attack-decay-sustain-release envelope `t` seconds into a note held `held` s.
double envelopeAt(const Envelope& e, double t, double held) {
  // The 2 ms floor keeps an attack of 0 from dividing by zero and from starting with a click.
  const double attack = std::max(0.002, static_cast<double>(e.attack));
  auto ads = [&](double x) {
    if (x < attack) return x / attack;
    x -= attack;
    if (e.decay <= 0 || x >= e.decay) return static_cast<double>(e.sustain);
    // With the default envelope at 0.055 s, x is 0.05 of a 0.1 s decay, so the level is 1 - 0.3 *
    // 0.5 = 0.85.
    return 1.0 - (1.0 - e.sustain) * (x / e.decay);
  };
  if (t < held) return ads(t);
  const double release = std::max(0.004, static_cast<double>(e.release));
  const double r = (t - held) / release;
  // The release falls from the level reached at held, not from sustain, so a note let go halfway
  // through its attack fades from 0.5 without a jump.
  return r >= 1.0 ? 0.0 : ads(held) * (1.0 - r);
}

// Zero-delay-feedback state-variable low-pass: stable at any cutoff.
struct LowPass {
  double ic1 = 0, ic2 = 0, a1 = 1, a2 = 0, a3 = 0;
  // Sets coefficients and leaves the state in ic1 and ic2 alone, so renderTone can move the cutoff
  // in mid-note. Until the first call, process returns 0.
  void tune(double hz, double q = 0.9) {
    // tan grows without bound towards half the sample rate, so the cutoff stops at 0.45 of it.
    hz = std::clamp(hz, 20.0, kRate * 0.45);
    const double g = std::tan(std::numbers::pi * hz / kRate);
    const double k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double process(double v0) {
    const double v3 = v0 - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return v2;
  }
};

// One-pole high-pass (noise of cymbals, snares).
struct HighPass {
  double coeff, prevIn = 0, prevOut = 0;
  explicit HighPass(double hz) : coeff(1.0 / (1.0 + kTwoPi * hz / kRate)) {}
  double process(double x) {
    prevOut = coeff * (prevOut + x - prevIn);
    prevIn = x;
    return prevOut;
  }
};

// Equal-power pan gains (left, right); both 1 in the centre.
struct Pan {
  float left, right;
  explicit Pan(float pan) {
    // Maps -1..1 to 0..pi/2. Hard left gives gains of 1.414 and 0, the centre 1 and 1, so the
    // squares add up to 2 throughout.
    const double angle = (std::clamp(pan, -1.f, 1.f) + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
    right = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
  }
};

inline void mixFrame(FloatBuffer& out, std::size_t frame, double v, Pan pan) {
  out[frame * 2] += static_cast<float>(v) * pan.left;
  out[frame * 2 + 1] += static_cast<float>(v) * pan.right;
}

// Grows the buffer with silence and never shrinks it. Growth can move the data, so renderTone
// takes its frame pointer afterwards.
void ensureFrames(FloatBuffer& out, std::size_t frames) {
  if (out.size() < frames * 2) out.resize(frames * 2, 0.f);
}

// exp(-t / tau) stepped one frame at a time by multiplication.
struct Decay {
  double value = 1, factor;
  explicit Decay(double tau) : factor(std::exp(-1.0 / (tau * kRate))) {}
  double next() {
    const double v = value;
    value *= factor;
    return v;
  }
};

double drumSeconds(Drum d) {
  switch (d) {
    case Drum::Kick:
      return 0.45;
    case Drum::Snare:
      return 0.3;
    case Drum::HiHat:
      return 0.09;
    case Drum::OpenHat:
      return 0.5;
    case Drum::Clap:
      return 0.35;
    case Drum::Tom:
      return 0.5;
    case Drum::Shaker:
      return 0.12;
    case Drum::None:
      return 0.0;
  }
  return 0.0;
}

// Adds a hit of fixed length, whatever the note's own length. frequency reaches the tom alone; the
// other drums use built-in pitches or noise.
void renderDrum(const Instrument& in, double frequency, float velocity, std::size_t start,
                FloatBuffer& out, std::uint32_t seed) {
  const double seconds = drumSeconds(in.drum);
  const auto n = static_cast<std::size_t>(seconds * kRate);
  ensureFrames(out, start + n);
  Noise noise{seed * 2654435761u + 17u};
  HighPass hatFilter(7000), snareFilter(1200), clapFilter(900);
  const Pan pan(in.pan);
  const double level = in.gain * velocity;
  // Short and long decays of each voice, and the pitch drop of kick and tom.
  Decay fast(in.drum == Drum::Kick ? 0.028 : 0.04), body(0.16), snareNoise(0.09), snareTone(0.045),
      hat(0.022), openHat(0.16), clapTail(0.08), tomBody(0.18), shaker(0.04);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Each hit rises over 1 ms and ends at exactly zero over its last 5 ms: no clicks.
    const double edge = std::min({1.0, t / 0.001, (seconds - t) / 0.005});
    double v = 0;
    switch (in.drum) {
      case Drum::Kick: {
        // The pitch falls from 168 Hz towards 48 Hz. Adding up the frequency frame by frame keeps
        // the wave continuous while it changes.
        phase += (48.0 + 120.0 * fast.next()) / kRate;
        v = fastSin(phase - std::floor(phase)) * body.next();
        if (t < 0.004) v += 0.3 * noise.next() * (1.0 - t / 0.004);
        break;
      }
      case Drum::Snare:
        phase += 190.0 / kRate;
        v = 0.55 * snareFilter.process(noise.next()) * snareNoise.next() +
            0.45 * fastSin(phase - std::floor(phase)) * snareTone.next();
        break;
      case Drum::HiHat:
        v = 0.8 * hatFilter.process(noise.next()) * hat.next();
        break;
      case Drum::OpenHat:
        v = 0.7 * hatFilter.process(noise.next()) * openHat.next();
        break;
      case Drum::Clap: {
        // Three 4 ms bursts start at 0, 11 and 22 ms, over a tail that fades from the start of the
        // hit.
        const double burst = std::fmod(t, 0.011) < 0.004 && t < 0.033 ? 1.0 : 0.0;
        v = clapFilter.process(noise.next()) * (burst * 0.8 + clapTail.next() * 0.6);
        break;
      }
      case Drum::Tom:
        phase += frequency * (1.0 + 0.6 * fast.next()) / kRate;
        v = fastSin(phase - std::floor(phase)) * tomBody.next();
        break;
      case Drum::Shaker:
        v = 0.7 * hatFilter.process(noise.next()) * std::min(1.0, t / 0.012) * shaker.next();
        break;
      case Drum::None:
        break;
    }
    mixFrame(out, start + i, v * edge * level, pan);
  }
}

}  // namespace

double midiToHz(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

namespace {

template <Wave W>
void renderTone(const Instrument& in, double frequency, double seconds, float velocity,
                std::size_t start, FloatBuffer& out, std::uint32_t seed) {
  // The note sounds on through its release. soundingSeconds uses the same sum to size one-shots,
  // so change both together.
  const double total = seconds + std::max(0.004, static_cast<double>(in.env.release));
  const auto n = static_cast<std::size_t>(total * kRate);
  ensureFrames(out, start + n);
  // Everything the per-frame loop reads is copied into locals: the output buffer is floats
  // too, so the compiler would otherwise reload the instrument after every store.
  Noise noise{seed * 2654435761u + 1u};
  LowPass filter;
  const bool filtered = in.cutoffHz > 0;
  if (filtered) filter.tune(in.cutoffHz);
  const Pan pan(in.pan);
  const double level = in.gain * velocity;
  const bool detuned = in.detuneCents != 0;
  const double detune = std::pow(2.0, in.detuneCents / 1200.0);
  const double subLevel = in.subLevel;
  const float pulseWidth = in.pulseWidth;
  const bool modulated = in.vibratoDepth > 0 || (in.sweepSemitones != 0 && seconds > 0);
  const bool fades = in.decayTime > 0;
  const bool filterMoves = filtered && in.filterEnvHz != 0;
  // p2 starts away from p1, so the two oscillators are out of step from the first frame.
  double p1 = 0, p2 = 0.37, pSub = 0, f = frequency;
  auto levelAt = [&](double t) {
    double e = envelopeAt(in.env, t, seconds);
    if (fades) e *= std::exp(-t / in.decayTime);
    return e;
  };
  float* frame = out.data() + start * 2;
  // Envelope, pitch and filter move once per block of 16 frames; the level is interpolated
  // across the block so it never steps.
  constexpr std::size_t kBlock = 16;
  double envFrom = levelAt(0);
  for (std::size_t i0 = 0; i0 < n; i0 += kBlock) {
    const double t = static_cast<double>(i0) / kRate;
    // The level at this block's end becomes the next block's envFrom, so the ramps join.
    const double envTo = levelAt(t + kBlock / kRate);
    const double envStep = (envTo - envFrom) / kBlock;
    if (modulated) {
      double semis = 0;
      if (in.vibratoDepth > 0) {
        // Vibrato grows to full depth over 0.25 s after its delay: with a delay of 0.2 s it is at
        // half depth at 0.325 s.
        const double fadeIn = std::clamp((t - in.vibratoDelay) / 0.25, 0.0, 1.0);
        const double vp = in.vibratoHz * t;
        semis += in.vibratoDepth * fadeIn * fastSin(vp - std::floor(vp));
      }
      if (in.sweepSemitones != 0 && seconds > 0)
        semis += in.sweepSemitones * std::min(1.0, t / seconds);
      f = frequency * std::exp2(semis / 12.0);
    }
    if (filterMoves) filter.tune(in.cutoffHz + in.filterEnvHz * envFrom);
    const double dt = f / kRate;
    const double dt2 = dt * detune;
    const std::size_t end = std::min(n, i0 + kBlock);
    double env = envFrom;
    for (std::size_t i = i0; i < end; ++i, env += envStep, frame += 2) {
      double s = oscillator<W>(p1, dt, pulseWidth, noise);
      if (detuned) {
        s = 0.5 * (s + oscillator<W>(p2, dt2, pulseWidth, noise));
        p2 += dt2;
        if (p2 >= 1.0) p2 -= std::floor(p2);
      }
      if (subLevel > 0) {
        s += subLevel * fastSin(pSub);
        pSub += dt * 0.5;
        if (pSub >= 1.0) pSub -= 1.0;
      }
      p1 += dt;
      // One subtraction is enough while the frequency stays below the sample rate.
      if (p1 >= 1.0) p1 -= 1.0;
      if (filtered) s = filter.process(s);
      const auto v = static_cast<float>(s * env * level);
      frame[0] += v * pan.left;
      frame[1] += v * pan.right;
    }
    envFrom = envTo;
  }
}

}  // namespace

// Adds to what out already holds and grows it when the note runs past the end. Equal arguments add
// equal samples, as seed fixes the noise.
void renderNote(const Instrument& in, double frequency, double seconds, float velocity,
                std::size_t start, FloatBuffer& out, std::uint32_t seed) {
  if (in.drum != Drum::None) {
    renderDrum(in, frequency, velocity, start, out, seed);
    return;
  }
  // One loop per wave, so the wave choice is made once per note, not once per frame.
  switch (in.wave) {
    case Wave::Sine:
      return renderTone<Wave::Sine>(in, frequency, seconds, velocity, start, out, seed);
    case Wave::Triangle:
      return renderTone<Wave::Triangle>(in, frequency, seconds, velocity, start, out, seed);
    case Wave::Square:
      return renderTone<Wave::Square>(in, frequency, seconds, velocity, start, out, seed);
    case Wave::Saw:
      return renderTone<Wave::Saw>(in, frequency, seconds, velocity, start, out, seed);
    case Wave::Noise:
      return renderTone<Wave::Noise>(in, frequency, seconds, velocity, start, out, seed);
  }
}

namespace {

// Repeats collect in wet while buf stays dry, so no echo is fed in twice. With feedback 0.5, a
// left impulse of 1 gives 0.6 on the right after d frames and 0.3 on the left after 2d, before
// mix. The buffer is not lengthened, so echoes past its end are cut.
void applyEcho(FloatBuffer& buf, double seconds, float feedback, float mix) {
  const auto d = static_cast<std::size_t>(seconds * kRate);
  if (d == 0 || mix <= 0) return;
  const std::size_t frames = buf.size() / 2;
  FloatBuffer wet(buf.size(), 0.f);
  for (std::size_t i = d; i < frames; ++i) {
    // Ping-pong: each repeat crosses to the other side.
    wet[i * 2] = buf[(i - d) * 2 + 1] * 0.6f + wet[(i - d) * 2 + 1] * feedback;
    wet[i * 2 + 1] = buf[(i - d) * 2] * 0.6f + wet[(i - d) * 2] * feedback;
  }
  for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += wet[i] * mix;
}

PcmData toPcm(const FloatBuffer& buf, float peakDb) {
  float peak = 0;
  for (float v : buf) peak = std::max(peak, std::abs(v));
  // Brings the loudest sample to peakDb, so instrument gains set the balance and not the final
  // loudness; at -6 dB the peak becomes 16422. Silence gets scale 0 instead of a division by zero.
  const double scale = peak > 0 ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;
  PcmData pcm;
  pcm.samples.resize(buf.size());
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double v = std::round(buf[i] * scale * 32767.0);
    pcm.samples[i] = static_cast<std::int16_t>(std::clamp(v, -32767.0, 32767.0));
  }
  return pcm;
}

}  // namespace

double soundingSeconds(const Instrument& in, double heldSeconds) {
  if (in.drum != Drum::None) return drumSeconds(in.drum);
  return heldSeconds + std::max(0.004, static_cast<double>(in.env.release));
}

std::size_t renderedFrames(const Score& score) {
  const auto loopFrames = static_cast<std::size_t>(std::llround(score.seconds() * kRate));
  if (score.loop) return loopFrames;
  // A one-shot lasts until its last note has rung out, plus its echoes down to -60 dB.
  const double spb = score.secondsPerBeat();
  double end = score.seconds();
  for (const auto& part : score.parts)
    for (const auto& n : part.notes)
      end = std::max(end, n.beat * spb + soundingSeconds(part.instrument, n.length * spb));
  if (score.echoSeconds > 0 && score.echoMix > 0) {
    // Each repeat is fb times the last: 0.5 needs ceil(6.91 / 0.69) = 10 repeats to reach 0.001.
    // The clamp keeps log(fb) away from 0, where the count would have no limit.
    const double fb = std::clamp(static_cast<double>(score.echoFeedback), 0.05, 0.95);
    end += score.echoSeconds * std::ceil(std::log(1e-3) / std::log(fb));
  }
  return static_cast<std::size_t>(std::ceil(end * kRate)) + 1;
}

PcmData render(const Score& score) {
  const double spb = score.secondsPerBeat();
  FloatBuffer buf;
  const auto loopFrames = static_cast<std::size_t>(std::llround(score.seconds() * kRate));
  const std::size_t frames = renderedFrames(score);
  ensureFrames(buf, frames);
  // A new seed per note gives repeated hits different noise, while the fixed start keeps renders
  // identical. Inserting a note therefore changes the noise of those after it.
  std::uint32_t seed = 1;
  for (const auto& part : score.parts) {
    for (const auto& note : part.notes) {
      // Worked out from the absolute beat, so rounding errors don't add up along the score. Beats
      // must not be negative, as the frame is unsigned.
      const auto start = static_cast<std::size_t>(std::llround(note.beat * spb * kRate));
      renderNote(part.instrument, midiToHz(note.pitch), note.length * spb, note.velocity, start,
                 buf, seed++);
    }
  }
  // applyEcho doesn't lengthen the buffer, so room for the loop's ring-out and echoes must exist
  // before it runs.
  if (score.loop)
    ensureFrames(buf, loopFrames + static_cast<std::size_t>(kLoopTailSeconds * kRate));
  applyEcho(buf, score.echoSeconds, score.echoFeedback, score.echoMix);

  // The fold takes a remainder by the loop's sample count, which must not be 0. That count is
  // even, so left lands on left, and a tail longer than the loop wraps more than once: 4 s of tail
  // cover a 1 s loop four times.
  if (score.loop && loopFrames > 0) {
    // Fold the ring-out onto the start: the end then flows into the start without a seam.
    for (std::size_t i = loopFrames * 2; i < buf.size(); ++i) buf[i % (loopFrames * 2)] += buf[i];
    buf.resize(loopFrames * 2);
    // Remove DC by the mean: a constant shift keeps the seam intact.
    for (int c = 0; c < 2; ++c) {
      double sum = 0;
      for (std::size_t i = c; i < buf.size(); i += 2) sum += buf[i];
      const auto mean = static_cast<float>(sum / static_cast<double>(loopFrames));
      for (std::size_t i = c; i < buf.size(); i += 2) buf[i] -= mean;
    }
  } else {
    // One-shots: a gentle DC blocker (starts from silence, so no step at the start).
    for (int c = 0; c < 2; ++c) {
      double prevIn = 0, prevOut = 0;
      for (std::size_t i = c; i < buf.size(); i += 2) {
        // Passes changes on and lets a constant offset die away. prevIn must take the input before
        // buf[i] is overwritten.
        prevOut = 0.9995 * prevOut + buf[i] - prevIn;
        prevIn = buf[i];
        buf[i] = static_cast<float>(prevOut);
      }
    }
    buf.resize(frames * 2);
    // A last 10 ms fade so the very end is silence.
    const std::size_t fade = std::min<std::size_t>(buf.size() / 2, 441);
    for (std::size_t k = 0; k < fade; ++k) {
      // With fade = 441, the gain runs from 440/441 at k = 0 to exactly 0 at k = 440, the clip's
      // last frame.
      const float g = static_cast<float>(fade - 1 - k) / static_cast<float>(fade);
      const std::size_t frame = buf.size() / 2 - 1 - (fade - 1 - k);
      buf[frame * 2] *= g;
      buf[frame * 2 + 1] *= g;
    }
  }
  return toPcm(buf, score.peakDb);
}

}  // namespace engine::audio::synth
