/*
 * Collects the parts of one score. Each part call parses a string of notation into notes placed
 * from a given bar and appends them as a new part, so parts may overlap freely. The calls return
 * the builder itself for chaining, and build() hands out the result.
 */
#include "presentation/audio/track_builder.h"

#include <stdexcept>

namespace sound {

namespace synth = engine::audio::synth;

TrackBuilder::TrackBuilder(std::string name, double bpm, double beatsPerBar, int bars, bool loop)
    : beatsPerBar_(beatsPerBar) {
  score_.name = std::move(name);
  score_.bpm = bpm;
  // The length is fixed here, in beats, and later calls do not extend it: 16 bars of 4 give 64, 24
  // bars of 3 give 72.
  score_.beats = beatsPerBar * bars;
  score_.loop = loop;
}

TrackBuilder& TrackBuilder::line(const Instrument& instrument, std::string_view melody, int bar,
                                 int transpose) {
  score_.parts.push_back({instrument, synth::parseMelody(melody, beatOf(bar), transpose)});
  return *this;
}

TrackBuilder& TrackBuilder::chords(const Instrument& instrument, std::string_view progression,
                                   ChordStyle style, int lowPitch, int bar) {
  auto chords = synth::parseProgression(progression, beatsPerBar_, beatOf(bar));
  score_.parts.push_back({instrument, synth::chordPart(chords, style, lowPitch)});
  return *this;
}

TrackBuilder& TrackBuilder::bass(const Instrument& instrument, std::string_view progression,
                                 BassStyle style, int lowPitch, int bar) {
  auto chords = synth::parseProgression(progression, beatsPerBar_, beatOf(bar));
  score_.parts.push_back({instrument, synth::bassLine(chords, style, lowPitch)});
  return *this;
}

// The steps describe a single bar, so the number of bars is passed in, whereas a melody or
// progression is as long as its text.
TrackBuilder& TrackBuilder::drums(const Instrument& instrument, std::string_view steps, int bar,
                                  int bars, int pitch) {
  score_.parts.push_back(
      {instrument, synth::parseSteps(steps, beatsPerBar_, bars, beatOf(bar), pitch)});
  return *this;
}

TrackBuilder& TrackBuilder::peak(float db) {
  score_.peakDb = db;
  return *this;
}

TrackBuilder& TrackBuilder::echo(double seconds, float feedback, float mix) {
  score_.echoSeconds = seconds;
  score_.echoFeedback = feedback;
  score_.echoMix = mix;
  return *this;
}

// A note may end exactly on the last beat; the slack of 1e-6 absorbs rounding in the sum. Pieces
// that do not loop pass unchecked. The score is copied out, so the builder stays usable.
Score TrackBuilder::build() const {
  // A looping piece whose notes start past its end would wrap them onto the start.
  for (const auto& part : score_.parts)
    for (const auto& n : part.notes)
      if (n.beat + n.length > score_.beats + 1e-6 && score_.loop)
        throw std::logic_error(score_.name + ": a note runs past the end of the piece");
  return score_;
}

}  // namespace sound
