// A game's random generator. Every random draw of a game comes from its own one (the game's
// context holds it and installs it on the engine the game runs), so a run can be replayed from
// its seed and two games in one process never share draws.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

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

}  // namespace engine
