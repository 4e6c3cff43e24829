/*
 * Turns timed chords into plain note lists. For each chord, bassLine picks a root and chordPart a
 * voicing near the given low pitch, and most styles then hand a short pitch cycle to fill, which
 * repeats it until the chord ends. Times are in beats and pitches in semitones, and every function
 * but append returns a new list, so parts can be built separately and joined.
 */
#include "engine/audio/synth/arrange.h"

#include <algorithm>
#include <cmath>

namespace engine::audio::synth {

namespace {

// Steps down from low to the nearest pitch of that class, then up an octave if that fell below
// low. For class 0 and low 40 it finds 36, then returns 48.
int rootAtOrAbove(int pitchClass, int low) {
  int p = low - ((low - pitchClass) % 12 + 12) % 12;
  if (p < low) p += 12;
  return p;
}

std::vector<int> voicing(const Chord& c, int low) {
  std::vector<int> out;
  const int root = rootAtOrAbove(c.root, low);
  for (int iv : c.intervals) {
    // Intervals under 12 are folded into the octave from low, while a ninth (14) stays above it. G
    // major with low 60 starts as 67, 71, 74 and ends as 62, 67, 71.
    int p = root + iv;
    while (p >= low + 12 && iv < 12) p -= 12;
    while (p < low) p += 12;
    out.push_back(p);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void fill(std::vector<Note>& out, const TimedChord& tc, double step, double noteLen,
          const std::vector<int>& pitches, float vel, double offset = 0) {
  int i = 0;
  // The small margin stops rounding from adding a hit at the chord's very end. pitches must not be
  // empty, since i is taken modulo its size.
  for (double b = offset; b < tc.length - 1e-9; b += step, ++i) {
    const int p = pitches[static_cast<std::size_t>(i) % pitches.size()];
    out.push_back(
        {tc.beat + b, std::min(noteLen, tc.length - b), p, i % 2 == 0 ? vel : vel * 0.8f});
  }
}

}  // namespace

std::vector<Note> bassLine(const std::vector<TimedChord>& chords, BassStyle style, int low) {
  std::vector<Note> out;
  for (std::size_t k = 0; k < chords.size(); ++k) {
    const auto& tc = chords[k];
    const int root = rootAtOrAbove(tc.chord.root, low);
    const int fifth = root + (tc.chord.intervals.size() > 2 ? tc.chord.intervals[2] : 7);
    const int third = root + (tc.chord.intervals.size() > 1 ? tc.chord.intervals[1] : 4);
    switch (style) {
      case BassStyle::Whole:
        out.push_back({tc.beat, tc.length, root, 0.9f});
        break;
      case BassStyle::Quarters:
        fill(out, tc, 1, 0.9, {root}, 0.9f);
        break;
      case BassStyle::Eighths:
        fill(out, tc, 0.5, 0.45, {root}, 0.9f);
        break;
      case BassStyle::RootFifth:
        // The fifth drops an octave if it stays at or above low: with low 28, C gives root 36 and
        // fifth 31, not 43.
        fill(out, tc, 1, 0.9, {root, fifth - 12 >= low ? fifth - 12 : fifth}, 0.9f);
        break;
      case BassStyle::Octaves:
        fill(out, tc, 0.5, 0.45, {root, root + 12}, 0.9f);
        break;
      case BassStyle::Walking: {
        const int next = rootAtOrAbove(chords[(k + 1) % chords.size()].chord.root, low);
        // Lands a semitone from the next root, on the side the line comes from: C 36 to F 41 ends
        // on 40. The last chord leads back to the first.
        const int approach = next > root ? next - 1 : next + 1;
        const std::vector<int> line = {root, third, fifth, approach};
        const int beats = std::max(1, static_cast<int>(std::lround(tc.length)));
        for (int b = 0; b < beats; ++b) {
          const int p =
              b == beats - 1 && beats > 1 ? approach : line[static_cast<std::size_t>(b) % 3];
          out.push_back({tc.beat + b, 0.9, p, b == 0 ? 0.95f : 0.8f});
        }
        break;
      }
    }
  }
  return out;
}

std::vector<Note> chordPart(const std::vector<TimedChord>& chords, ChordStyle style, int low) {
  std::vector<Note> out;
  for (const auto& tc : chords) {
    const auto v = voicing(tc.chord, low);
    switch (style) {
      case ChordStyle::Pad:
        for (int p : v) out.push_back({tc.beat, tc.length, p, 0.7f});
        break;
      case ChordStyle::Stabs:
        for (double b = 0.5; b < tc.length; b += 1.0)
          for (int p : v) out.push_back({tc.beat + b, 0.25, p, 0.7f});
        break;
      case ChordStyle::Arp8:
        fill(out, tc, 0.5, 0.5, v, 0.75f);
        break;
      case ChordStyle::Arp16: {
        std::vector<int> upDown = v;
        upDown.push_back(v.front() + 12);
        // Comes back down without repeating the top or bottom: 60, 64, 67 becomes 60, 64, 67, 72,
        // 64. v needs at least two pitches.
        for (auto it = v.rbegin() + 1; it + 1 != v.rend(); ++it) upDown.push_back(*it);
        fill(out, tc, 0.25, 0.25, upDown, 0.7f);
        break;
      }
      case ChordStyle::Broken: {
        const int lowN = v.front(), high = v.back(), mid = v[v.size() / 2];
        fill(out, tc, 0.5, 0.5, {lowN, high, mid, high}, 0.7f);
        break;
      }
    }
  }
  return out;
}

std::vector<Note> repeated(const std::vector<Note>& notes, int times, double everyBeats) {
  std::vector<Note> out;
  for (int t = 0; t < times; ++t)
    for (Note n : notes) {
      n.beat += everyBeats * t;
      out.push_back(n);
    }
  return out;
}

// more must be a different vector from notes, as insert may not read from the vector it grows.
void append(std::vector<Note>& notes, const std::vector<Note>& more) {
  notes.insert(notes.end(), more.begin(), more.end());
}

}  // namespace engine::audio::synth
