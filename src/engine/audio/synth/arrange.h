// Accompaniment made from a chord progression: bass lines and chord figures.
#pragma once

#include <vector>

#include "engine/audio/synth/notation.h"

namespace engine::audio::synth {

enum class BassStyle {
  Whole,      ///< the root held for each chord
  Quarters,   ///< the root on every beat
  Eighths,    ///< the root on every half beat (driving)
  RootFifth,  ///< root and fifth on alternate beats
  Octaves,    ///< root and its octave on alternate half beats
  Walking     ///< root, chord tones and a step into the next chord on every beat
};

enum class ChordStyle {
  Pad,    ///< the chord held
  Stabs,  ///< short chords on the off-beats
  Arp8,   ///< rising arpeggio in half beats
  Arp16,  ///< rising and falling arpeggio in quarter beats
  Broken  ///< low, high, middle, high in half beats
};

/// A bass line whose roots sit at or above `lowPitch` (within one octave).
std::vector<Note> bassLine(const std::vector<TimedChord>& chords, BassStyle style, int lowPitch);
/// Chord tones voiced in the octave from `lowPitch` up, in the given figure.
std::vector<Note> chordPart(const std::vector<TimedChord>& chords, ChordStyle style, int lowPitch);
/// `notes` repeated `times` times, each copy `everyBeats` later.
std::vector<Note> repeated(const std::vector<Note>& notes, int times, double everyBeats);
/// Appends `more` to `notes`.
void append(std::vector<Note>& notes, const std::vector<Note>& more);

}  // namespace engine::audio::synth
