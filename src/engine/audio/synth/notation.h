// A compact text notation for scores, checked when parsed (errors name the bad token).
//
// Melody: whitespace-separated tokens, "|" bar lines ignored. A note is a letter, an optional
// "#" or "b", an octave and a length: "E5q", "F#4e.", "Bb3h". Lengths: w 4 beats, h 2, q 1,
// e 1/2, s 1/4, t 1/3 (triplet eighth); "." makes it half again as long. "r" is a rest
// ("rq"); "!" after the length accents the note. A token without a length reuses the last.
// Chords: "C", "Am", "F#m7", "Bb", "G7", "Cmaj7", "Dsus4", "Bdim", "Eaug", "Cadd9", "Asus2";
// a progression lists bars between "|", chords in one bar share it equally.
// Drum steps: one character per step, "x" hit, "o" soft hit, "." nothing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/synth/score.h"

namespace engine::audio::synth {

struct Chord {
  int root = 0;                ///< pitch class, 0 = C
  std::vector<int> intervals;  ///< semitones above the root, starting with 0
};

struct TimedChord {
  double beat = 0;
  double length = 0;
  Chord chord;
};

/// Parses a melody starting at `startBeat`, shifted by `transpose` semitones.
/// Throws std::invalid_argument on a malformed token.
std::vector<Note> parseMelody(std::string_view text, double startBeat = 0, int transpose = 0);
/// Total length of a melody text in beats.
double melodyBeats(std::string_view text);
/// Parses one chord symbol; throws std::invalid_argument when malformed.
Chord parseChord(std::string_view symbol);
/// Parses a progression of bars of `beatsPerBar` beats starting at `startBeat`.
std::vector<TimedChord> parseProgression(std::string_view text, double beatsPerBar,
                                         double startBeat = 0);
/// Hits of one drum over `bars` bars: the step pattern repeats once per bar.
std::vector<Note> parseSteps(std::string_view steps, double beatsPerBar, int bars,
                             double startBeat = 0, int pitch = 60);

}  // namespace engine::audio::synth
