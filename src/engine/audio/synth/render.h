// Renders a score into a clip's samples.
#pragma once

#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/synth/score.h"

namespace engine::audio::synth {

/// Stereo float frames (interleaved) before conversion.
using FloatBuffer = std::vector<float>;

/// Adds one note of `instrument` at `startFrame` for `seconds` (plus its release) to `out`.
void renderNote(const Instrument& instrument, double frequency, double seconds, float velocity,
                std::size_t startFrame, FloatBuffer& out, std::uint32_t seed);

/// The whole score: a looping score is exactly its length long, with everything that rings
/// past its end folded back onto its start, so the loop has no seam. Normalised to peakDb,
/// DC removed.
PcmData render(const Score& score);

/// Frames render(score) produces, known without rendering: a looping score's exact length;
/// a one-shot's length until its last note and echo have died away.
std::size_t renderedFrames(const Score& score);
/// Seconds a note held `heldSeconds` sounds, its release (or a drum's ring) included.
double soundingSeconds(const Instrument& instrument, double heldSeconds);

/// MIDI number to Hz (A4 = 69 = 440 Hz).
double midiToHz(double pitch);

}  // namespace engine::audio::synth
