// The synthesizer: the text notation, accompaniment, and rendered samples (length, level,
// DC, loop seam, silent edges of one-shots).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/synth/synth.h"

namespace {

namespace synth = engine::audio::synth;
using engine::audio::kSampleRate;

TEST(SynthNotationTest, MelodyTokens) {
  // The extra arguments start the melody at beat 2 and raise it by 12 semitones, so C4 (60) comes
  // out as 72. The lengths add up: 1 + 0.75 + 0.25 reaches beat 4, the quarter rest moves Bb to
  // beat 5, and its two beats put A4 at 7. The bar line takes no time, and A4, written without a
  // length, takes the half note of the one before it.
  auto notes = synth::parseMelody("C4q E4e. F#4s | rq Bb3h A4!", 2, 12);
  ASSERT_EQ(notes.size(), 5u);
  struct Want {
    double beat, length;
    int pitch;
  };
  const Want want[] = {{2, 1, 72}, {3, 0.75, 76}, {3.75, 0.25, 78}, {5, 2, 70}, {7, 2, 81}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(notes[i].beat, want[i].beat) << i;
    EXPECT_DOUBLE_EQ(notes[i].length, want[i].length) << i;
    EXPECT_EQ(notes[i].pitch, want[i].pitch) << i;
  }
  EXPECT_GT(notes[4].velocity, notes[0].velocity) << "! accents";
  // Measured from beat 0 and with the rest included: 1 + 0.75 + 0.25 + 1 + 2 + 2.
  EXPECT_DOUBLE_EQ(synth::melodyBeats("C4q E4e. F#4s | rq Bb3h A4!"), 7);
  // Three triplets fill one beat; thirds are not exact in binary, hence the tolerance.
  EXPECT_NEAR(synth::melodyBeats("G4t G4t G4t"), 1.0, 1e-9);
}

TEST(SynthNotationTest, MalformedTextIsRefusedByName) {
  // The message has to quote the offending text, so that a mistake in a long score can be found.
  // Another exception type would not be caught here and would fail the test.
  for (const char* bad : {"H4q", "C4x", "Cq", "C4q..", "C#"}) {
    try {
      synth::parseMelody(bad);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(synth::parseChord("Cm6"), std::invalid_argument);
  EXPECT_THROW(synth::parseChord("X"), std::invalid_argument);
  EXPECT_THROW(synth::parseSteps("x.-.", 4, 1), std::invalid_argument);
}

TEST(SynthNotationTest, ChordsAndProgressions) {
  struct Case {
    const char* symbol;
    int root;
    std::vector<int> intervals;
  };
  // Roots are semitones above C, so Bb is 10, and intervals are semitones above the root.
  for (const Case& c : {Case{"C", 0, {0, 4, 7}}, Case{"F#m", 6, {0, 3, 7}},
                        Case{"Bb7", 10, {0, 4, 7, 10}}, Case{"Ebmaj7", 3, {0, 4, 7, 11}},
                        Case{"Bdim", 11, {0, 3, 6}}, Case{"Eaug", 4, {0, 4, 8}}}) {
    auto chord = synth::parseChord(c.symbol);
    EXPECT_EQ(chord.root, c.root) << c.symbol;
    EXPECT_EQ(chord.intervals, c.intervals) << c.symbol;
  }
  // Four beats a bar, starting at beat 8. F and G share the second bar, so they begin at 12 and 14
  // with two beats each, and Am opens the third bar at 16.
  auto prog = synth::parseProgression("C | F G | Am", 4, 8);
  ASSERT_EQ(prog.size(), 4u);
  EXPECT_DOUBLE_EQ(prog[1].beat, 12);
  EXPECT_DOUBLE_EQ(prog[2].beat, 14);
  EXPECT_DOUBLE_EQ(prog[2].length, 2);
  EXPECT_DOUBLE_EQ(prog[3].beat, 16);
  // Four steps over four beats, played twice, put hits on beats 0, 2, 4 and 6. The o is a softer
  // hit than the x.
  auto hits = synth::parseSteps("x.o.", 4, 2);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_DOUBLE_EQ(hits[3].beat, 6);
  EXPECT_LT(hits[1].velocity, hits[0].velocity);
}

TEST(SynthArrangeTest, BassAndChordsFollowTheProgression) {
  auto prog = synth::parseProgression("C | G", 4);
  auto bass = synth::bassLine(prog, synth::BassStyle::Quarters, 36);
  // Two chords of four beats with one note a beat. The fifth note is the first on G: 36 + 7 = 43.
  ASSERT_EQ(bass.size(), 8u);
  EXPECT_EQ(bass[0].pitch, 36);
  EXPECT_EQ(bass[4].pitch, 43) << "G2, the G at or above C2";
  auto walk = synth::bassLine(prog, synth::BassStyle::Walking, 36);
  // The last beat of the C bar leads into G, so it is 43 - 1 = 42.
  EXPECT_EQ(walk[3].pitch, 42) << "a step below the next root";
  auto pad = synth::chordPart(prog, synth::ChordStyle::Pad, 60);
  // Each triad is struck once and held: two chords of three notes.
  ASSERT_EQ(pad.size(), 6u);
  for (const auto& n : pad) {
    EXPECT_GE(n.pitch, 60);
    EXPECT_LT(n.pitch, 72) << "voiced within the octave";
  }
}

// A short loop with a note ringing over its end, and a one-shot of a single hit.
synth::Score loopScore() {
  synth::Score s;
  s.name = "loop";
  s.bpm = 120;
  s.beats = 4;  // 2 s
  synth::Instrument lead;
  lead.wave = synth::Wave::Saw;
  // The last note ends exactly on beat 4, so its whole release falls after the end of the loop.
  lead.env.release = 0.6f;
  lead.cutoffHz = 2000;
  s.parts.push_back({lead, synth::parseMelody("C4q E4q G4q C5q")});
  synth::Instrument kick;
  kick.drum = synth::Drum::Kick;
  kick.gain = 0.6f;
  s.parts.push_back({kick, synth::parseSteps("x...", 4, 1)});
  s.echoSeconds = 0.25;
  s.echoMix = 0.3f;
  return s;
}

// Peak level as a fraction of positive full scale. Samples are widened to int before the absolute
// value is taken, as 32768 does not fit in 16 bits.
double peakOf(const engine::audio::PcmData& pcm) {
  int peak = 0;
  for (auto v : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak / 32767.0;
}

// Largest jump between neighbouring samples of one channel. Left and right alternate in the
// buffer, so the previous sample of the same channel is two places back and the scan starts at the
// second frame.
int largestStep(const engine::audio::PcmData& pcm, int channel) {
  int step = 0;
  for (size_t i = 2 + channel; i < pcm.samples.size(); i += 2)
    step = std::max(step, std::abs(pcm.samples[i] - pcm.samples[i - 2]));
  return step;
}

TEST(SynthRenderTest, LoopIsExactlyItsLengthAndJoinsWithoutAStep) {
  const auto score = loopScore();
  const auto pcm = synth::render(score);
  // The ringing note and the echo must not lengthen a loop: 4 beats at 120 a minute stay exactly 2
  // s.
  EXPECT_EQ(pcm.frames(), static_cast<size_t>(2 * kSampleRate));
  EXPECT_EQ(pcm.frames(), synth::renderedFrames(score));
  EXPECT_NEAR(20 * std::log10(peakOf(pcm)), -3.0, 0.05) << "normalised to -3 dBFS";
  for (int c = 0; c < 2; ++c) {
    double sum = 0;
    for (size_t i = c; i < pcm.samples.size(); i += 2) sum += pcm.samples[i];
    EXPECT_NEAR(sum / pcm.frames(), 0.0, 1.0) << "no DC offset";
    const size_t n = pcm.samples.size();
    // Compares the first sample of the channel with its last one, which lies in the final pair at
    // n - 2 + c. These two become neighbours when the loop repeats.
    const int seam = std::abs(pcm.samples[c] - pcm.samples[n - 2 + c]);
    EXPECT_LE(seam, largestStep(pcm, c)) << "end to start is no larger a step than any inside";
  }
  // The last note's release rings on into the start of the next pass.
  double startEnergy = 0;
  for (size_t i = 0; i < 400; ++i) startEnergy += std::abs(pcm.samples[i]);
  EXPECT_GT(startEnergy, 0.0);
  EXPECT_EQ(synth::render(score).samples, pcm.samples) << "renders are reproducible";
}

TEST(SynthRenderTest, OneShotStartsAndEndsInSilenceAndRingsOut) {
  auto score = loopScore();
  score.loop = false;
  // With the echo off, only the release adds to the length: 2 s of score and 0.6 s of release give
  // about 2.6 s, inside the limits below.
  score.echoMix = 0;
  const auto pcm = synth::render(score);
  EXPECT_EQ(pcm.frames(), synth::renderedFrames(score));
  EXPECT_GT(pcm.seconds(), 2.5) << "the last note's release is kept";
  EXPECT_LT(pcm.seconds(), 2.7);
  EXPECT_LT(std::abs(pcm.samples[0]), 200) << "no click at the start";
  // The last two values are the right and left samples of the final frame.
  EXPECT_EQ(pcm.samples[pcm.samples.size() - 1], 0);
  EXPECT_EQ(pcm.samples[pcm.samples.size() - 2], 0);
  EXPECT_LE(peakOf(pcm), 1.0);
}

}  // namespace
