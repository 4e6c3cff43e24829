// Builds a score bar by bar from the notation: melody lines, chord figures, bass and drums.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/synth/synth.h"
#include "presentation/audio/instruments.h"

namespace sound {

using engine::audio::synth::BassStyle;
using engine::audio::synth::ChordStyle;
using engine::audio::synth::Score;

class TrackBuilder {
 public:
  /// A piece of `bars` bars of `beatsPerBar` beats at `bpm`; `loop` for music that repeats.
  TrackBuilder(std::string name, double bpm, double beatsPerBar, int bars, bool loop = true);

  double beatOf(int bar) const { return bar * beatsPerBar_; }
  /// A melody starting at `bar`, shifted by `transpose` semitones.
  TrackBuilder& line(const Instrument& instrument, std::string_view melody, int bar = 0,
                     int transpose = 0);
  /// Chords of `progression` (starting at `bar`) in `style`, voiced from `lowPitch` up.
  TrackBuilder& chords(const Instrument& instrument, std::string_view progression, ChordStyle style,
                       int lowPitch, int bar = 0);
  /// A bass line over `progression` with roots from `lowPitch` up.
  TrackBuilder& bass(const Instrument& instrument, std::string_view progression, BassStyle style,
                     int lowPitch, int bar = 0);
  /// One drum voice: `steps` repeated every bar for `bars` bars from `bar` on.
  TrackBuilder& drums(const Instrument& instrument, std::string_view steps, int bar, int bars,
                      int pitch = 60);
  /// Peak level of the finished clip (decibels of full scale; -3 unless set).
  TrackBuilder& peak(float db);
  /// Echo of `seconds` with feedback and wet level.
  TrackBuilder& echo(double seconds, float feedback, float mix);

  /// The finished score; throws std::logic_error when a line runs past the piece's end.
  Score build() const;

 private:
  Score score_;
  double beatsPerBar_;
};

}  // namespace sound
