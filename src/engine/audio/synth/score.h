// The note description the synthesizer renders: notes in beats on instrument parts, a tempo,
// and whether the piece loops.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/synth/instrument.h"

namespace engine::audio::synth {

struct Note {
  double beat = 0;    ///< start, in beats from the piece's start
  double length = 1;  ///< in beats (the release rings on after it)
  int pitch = 60;     ///< MIDI number (60 = middle C); drums ignore it
  float velocity = 1;
};

struct Part {
  Instrument instrument;
  std::vector<Note> notes;
};

struct Score {
  std::string name;
  double bpm = 120;
  /// Length in beats; a looping piece's end joins its start.
  double beats = 0;
  bool loop = true;
  /// Feedback echo (seconds of delay, feedback 0..1, wet level 0..1); 0 delay = off.
  double echoSeconds = 0;
  float echoFeedback = 0.3f;
  float echoMix = 0.f;
  /// Peak level the finished clip is normalised to (decibels of full scale).
  float peakDb = -3.f;
  std::vector<Part> parts;

  double secondsPerBeat() const { return 60.0 / bpm; }
  double seconds() const { return beats * secondsPerBeat(); }
};

}  // namespace engine::audio::synth
