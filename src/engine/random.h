// A game's random generator. Every random draw of a game comes from its own one (the game's
// context holds it and installs it on the engine the game runs), so a run can be replayed from
// its seed and two games in one process never share draws.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine {

class Random {
 public:
  /// Seeded from the clock.
  Random();
  explicit Random(std::uint64_t seed);

  /// Seeds both streams (tests, `--seed N`, a run's start).
  void seed(std::uint64_t value);
  /// The seed in use (clock-derived unless `seed` was called).
  std::uint64_t currentSeed() const { return seed_; }
  /// A uniform integer in [a, b): from a to b - 1. Returns a when b <= a.
  int range(int a, int b);
  /// A uniform float in [a, b].
  float rangeFloat(float a, float b);
  /// The generator itself, for algorithms that take one.
  std::mt19937_64& generator() { return game_; }
  /// The generator's whole state as one line of text, so a stretch of draws can be played again
  /// from where it started.
  std::string stateText() const;
  /// True when `text` is a state `stateText` wrote.
  static bool isStateText(const std::string& text);
  /// Puts the generator back into a state `stateText` wrote; false (generator unchanged) for a
  /// text that is not one.
  bool restoreState(const std::string& text);
  /// A uniform float in [a, b] for looks alone (shakes), from a stream of its own seeded with the
  /// same seed: drawing it never changes the game's draws.
  float looksRangeFloat(float a, float b);

 private:
  std::uint64_t seed_;
  std::mt19937_64 game_;
  // Looks only (shakes): their own stream, so a setting that drops a shake cannot change what
  // the game draws next.
  std::mt19937_64 looks_;
};

/// An element of `items` at a uniformly drawn position. Logs and throws std::out_of_range on an
/// empty one.
template <class T>
const T& pickAtRandom(const std::vector<T>& items, Random& random) {
  if (items.empty()) {
    logError("a random pick from an empty list");
    throw std::out_of_range("a random pick from an empty list");
  }
  return items[static_cast<std::size_t>(random.range(0, static_cast<int>(items.size())))];
}

/// pickAtRandom, then removes the first element equal to the one drawn (equal ids and records
/// are interchangeable, so which copy goes only keeps the order a seed replays).
template <class T>
T takeAtRandom(std::vector<T>& items, Random& random) {
  T taken = pickAtRandom(items, random);
  items.erase(std::find(items.begin(), items.end(), taken));
  return taken;
}

/// Swaps every position in turn with one drawn from the whole vector. Not std::shuffle: its
/// draws differ from one standard library to another, and a seed must replay the same run on
/// every platform.
template <class T>
void shuffle(std::vector<T>& items, Random& random) {
  const int count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i) {
    std::swap(items[static_cast<std::size_t>(i)],
              items[static_cast<std::size_t>(random.range(0, count))]);
  }
}

}  // namespace engine
