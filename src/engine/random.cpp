/*
 * Keeps one process-wide random state with two generators: one for the game's draws and one for
 * looks alone. Both start from the same seed, so seed() makes a whole run repeatable. The state
 * text covers the game generator only.
 */
#include "engine/random.h"

#include <chrono>
#include <optional>
#include <sstream>

namespace engine::rng {
namespace {

struct RandomState {
  // Must stay declared before the generators, whose initialisers read it.
  std::uint64_t seedValue =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::mt19937_64 gen{seedValue};
  // Looks only (shakes): their own stream, so a setting that drops a shake cannot change what
  // the game draws next.
  std::mt19937_64 looks{seedValue ^ kLooksSalt};
  static constexpr std::uint64_t kLooksSalt = 0x9E3779B97F4A7C15ull;
};

RandomState& state() {
  static RandomState s;
  return s;
}

}  // namespace

void seed(std::uint64_t value) {
  state().seedValue = value;
  state().gen.seed(value);
  state().looks.seed(value ^ RandomState::kLooksSalt);
}

std::uint64_t currentSeed() { return state().seedValue; }

int range(int a, int b) {
  // An empty range draws nothing, so the generator does not advance. range(3, 6) gives 3, 4 or 5.
  if (b <= a) return a;
  std::uniform_int_distribution<int> dist(a, b - 1);
  return dist(state().gen);
}

float rangeFloat(float a, float b) {
  if (b <= a) return a;
  std::uniform_real_distribution<float> dist(a, b);
  return dist(state().gen);
}

std::mt19937_64& generator() { return state().gen; }

std::string stateText() {
  std::ostringstream out;
  out << state().gen;
  return out.str();
}

namespace {
std::optional<std::mt19937_64> parseState(const std::string& text) {
  std::istringstream in(text);
  std::mt19937_64 parsed;
  if (!(in >> parsed)) return std::nullopt;
  in >> std::ws;
  if (!in.eof()) return std::nullopt;  // more than one state: not ours
  return parsed;
}
}  // namespace

bool isStateText(const std::string& text) { return parseState(text).has_value(); }

// The text is parsed in full before anything is assigned, so a bad one leaves the generator as it
// was. The looks stream and the reported seed are not touched.
bool restoreState(const std::string& text) {
  const auto restored = parseState(text);
  if (!restored) return false;
  state().gen = *restored;
  return true;
}

float looksRangeFloat(float a, float b) {
  if (b <= a) return a;
  std::uniform_real_distribution<float> dist(a, b);
  return dist(state().looks);
}

}  // namespace engine::rng
