/*
 * Turns text into notes and chords by cutting it into tokens and reading each from left to right,
 * with a position that must reach the token's end. Text that doesn't fit throws through fail.
 * Melodies go through parseToken, while chords take their root from readPitchClass and their
 * intervals from the text left over. Times are in beats, and note pitches are semitone numbers
 * with C4 at 60.
 */
#include "engine/audio/synth/notation.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace engine::audio::synth {

namespace {

[[noreturn]] void fail(std::string_view what, std::string_view token) {
  throw std::invalid_argument(std::string(what) + " \"" + std::string(token) + "\"");
}

// The views point into text and must not outlive it. Spaces and bar lines both separate, and no
// empty token is returned, which is why parseToken may read t[0] unchecked.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '|'))
      ++i;
    std::size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != '|')
      ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

int letterClass(char c) {
  switch (c) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

// Reads "C", "F#", "Bb" at `pos`; returns the pitch class and advances.
int readPitchClass(std::string_view t, std::size_t& pos) {
  // -1 reports that no note letter stands here, and pos is then unmoved.
  if (pos >= t.size()) return -1;
  int pc = letterClass(t[pos]);
  if (pc < 0) return -1;
  ++pos;
  if (pos < t.size() && t[pos] == '#') {
    ++pc;
    ++pos;
  } else if (pos < t.size() && t[pos] == 'b') {
    --pc;
    ++pos;
  }
  // Wraps within the octave: Cb is 0 - 1 and becomes 11, B# is 12 and becomes 0.
  return (pc + 12) % 12;
}

struct Parsed {
  bool rest = false;
  int pitch = 0;
  double length = 0;  // 0 = keep the last
  bool accent = false;
};

Parsed parseToken(std::string_view t) {
  Parsed p;
  std::size_t pos = 0;
  if (t[0] == 'r') {
    p.rest = true;
    pos = 1;
  } else {
    const int pc = readPitchClass(t, pos);
    if (pc < 0 || pos >= t.size() || !std::isdigit(static_cast<unsigned char>(t[pos])))
      fail("bad note", t);
    const int octave = t[pos++] - '0';
    // Bb3 has pc 10, so its pitch is (3 + 1) * 12 + 10 = 58. The octave is a single digit.
    p.pitch = (octave + 1) * 12 + pc;
  }
  // A dot counts only after a length letter: "C4." reaches the default case and throws.
  if (pos < t.size() && t[pos] != '!') {
    switch (t[pos]) {
      case 'w':
        p.length = 4;
        break;
      case 'h':
        p.length = 2;
        break;
      case 'q':
        p.length = 1;
        break;
      case 'e':
        p.length = 0.5;
        break;
      case 's':
        p.length = 0.25;
        break;
      case 't':
        p.length = 1.0 / 3.0;
        break;
      default:
        fail("bad length in", t);
    }
    ++pos;
    if (pos < t.size() && t[pos] == '.') {
      p.length *= 1.5;
      ++pos;
    }
  }
  if (pos < t.size() && t[pos] == '!') {
    p.accent = true;
    ++pos;
  }
  if (pos != t.size()) fail("unexpected text in", t);
  return p;
}

}  // namespace

std::vector<Note> parseMelody(std::string_view text, double startBeat, int transpose) {
  std::vector<Note> notes;
  double beat = startBeat;
  double last = 1;
  for (auto t : tokens(text)) {
    Parsed p = parseToken(t);
    // A rest's length carries over too: "C4q re G4" puts C4 at beat 0 and G4 at beat 1.5, half a
    // beat long.
    if (p.length > 0) last = p.length;
    if (!p.rest) notes.push_back({beat, last, p.pitch + transpose, p.accent ? 1.f : 0.8f});
    beat += last;
  }
  return notes;
}

// Follows the same length rules as parseMelody, including the starting length of 1, so the result
// is the beat where a melody begun at 0 ends. Change both together.
double melodyBeats(std::string_view text) {
  double beats = 0, last = 1;
  for (auto t : tokens(text)) {
    Parsed p = parseToken(t);
    if (p.length > 0) last = p.length;
    beats += last;
  }
  return beats;
}

Chord parseChord(std::string_view s) {
  if (s.empty()) fail("empty chord", s);
  std::size_t pos = 0;
  Chord c;
  c.root = readPitchClass(s, pos);
  if (c.root < 0) fail("bad chord", s);
  // The remaining text must match a quality in full; nothing left means a major triad.
  const std::string_view q = s.substr(pos);
  if (q.empty())
    c.intervals = {0, 4, 7};
  else if (q == "m")
    c.intervals = {0, 3, 7};
  else if (q == "7")
    c.intervals = {0, 4, 7, 10};
  else if (q == "m7")
    c.intervals = {0, 3, 7, 10};
  else if (q == "maj7")
    c.intervals = {0, 4, 7, 11};
  else if (q == "sus4")
    c.intervals = {0, 5, 7};
  else if (q == "sus2")
    c.intervals = {0, 2, 7};
  else if (q == "dim")
    c.intervals = {0, 3, 6};
  else if (q == "aug")
    c.intervals = {0, 4, 8};
  else if (q == "add9")
    c.intervals = {0, 4, 7, 14};
  else if (q == "m9")
    c.intervals = {0, 3, 7, 10, 14};
  else
    fail("unknown chord quality in", s);
  return c;
}

std::vector<TimedChord> parseProgression(std::string_view text, double beatsPerBar,
                                         double startBeat) {
  std::vector<TimedChord> out;
  double bar = startBeat;
  std::size_t i = 0;
  while (i <= text.size()) {
    std::size_t j = text.find('|', i);
    if (j == std::string_view::npos) j = text.size();
    auto chords = tokens(text.substr(i, j - i));
    // An empty bar takes no time, so a leading, trailing or doubled "|" changes nothing. With 4
    // beats, "C | F G" gives C 4 beats from 0, F 2 from 4 and G 2 from 6.
    if (!chords.empty()) {
      const double each = beatsPerBar / static_cast<double>(chords.size());
      for (std::size_t k = 0; k < chords.size(); ++k)
        out.push_back({bar + each * static_cast<double>(k), each, parseChord(chords[k])});
      bar += beatsPerBar;
    }
    i = j + 1;
  }
  return out;
}

std::vector<Note> parseSteps(std::string_view steps, double beatsPerBar, int bars, double startBeat,
                             int pitch) {
  std::vector<Note> out;
  // Without this, an empty pattern would divide by zero below.
  if (steps.empty()) return out;
  const double step = beatsPerBar / static_cast<double>(steps.size());
  for (int b = 0; b < bars; ++b) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const char c = steps[i];
      if (c == '.') continue;
      // Spaces are errors too, as each character is a step. Sixteen steps in 4 beats last 0.25
      // each, so step 6 of bar 1, both counted from 0, falls on 4 + 1.5 = 5.5.
      if (c != 'x' && c != 'o') fail("bad drum step in", steps);
      out.push_back({startBeat + b * beatsPerBar + static_cast<double>(i) * step, step, pitch,
                     c == 'x' ? 1.f : 0.55f});
    }
  }
  return out;
}

}  // namespace engine::audio::synth
