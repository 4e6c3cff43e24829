// The one process-wide random generator. Every random draw of the game comes from here, so a
// run can be replayed from its seed.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine::rng {

/// Seeds the generator (tests, `--seed N`). Without a call it is seeded from the clock.
void seed(std::uint64_t value);
/// The seed in use (clock-derived unless `seed` was called).
std::uint64_t currentSeed();
/// A uniform integer in [a, b): from a to b - 1. Returns a when b <= a.
int range(int a, int b);
/// A uniform float in [a, b].
float rangeFloat(float a, float b);
/// The generator itself, for algorithms that take one.
std::mt19937_64& generator();
/// The generator's whole state as one line of text, so a stretch of draws can be played again
/// from where it started.
std::string stateText();
/// True when `text` is a state `stateText` wrote; the generator is left alone.
bool isStateText(const std::string& text);
/// Puts the generator back into a state `stateText` wrote; false (generator unchanged) for a
/// text that is not one.
bool restoreState(const std::string& text);
/// A uniform float in [a, b] for looks alone (shakes), from a stream of its own seeded with the
/// same seed: drawing it never changes the game's draws.
float looksRangeFloat(float a, float b);

}  // namespace engine::rng
