#include "engine/random.h"

#include <chrono>
#include <sstream>

namespace engine {
namespace {

constexpr std::uint64_t kLooksSalt = 0x9E3779B97F4A7C15ull;

std::optional<std::mt19937_64> parseState(const std::string& text) {
  std::istringstream in(text);
  std::mt19937_64 parsed;
  if (!(in >> parsed)) return std::nullopt;
  in >> std::ws;
  if (!in.eof()) return std::nullopt;  // more than one state: not ours
  return parsed;
}

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

Random::Random() : Random(clockSeed()) {}

Random::Random(std::uint64_t seed) : seed_(seed), game_(seed), looks_(seed ^ kLooksSalt) {}

void Random::seed(std::uint64_t value) {
  seed_ = value;
  game_.seed(value);
  looks_.seed(value ^ kLooksSalt);
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  std::uniform_int_distribution<int> dist(a, b - 1);
  return dist(game_);
}

float Random::rangeFloat(float a, float b) {
  if (b <= a) return a;
  std::uniform_real_distribution<float> dist(a, b);
  return dist(game_);
}

std::string Random::stateText() const {
  std::ostringstream out;
  out << game_;
  return out.str();
}

bool Random::isStateText(const std::string& text) { return parseState(text).has_value(); }

bool Random::restoreState(const std::string& text) {
  const auto restored = parseState(text);
  if (!restored) return false;
  game_ = *restored;
  return true;
}

float Random::looksRangeFloat(float a, float b) {
  if (b <= a) return a;
  std::uniform_real_distribution<float> dist(a, b);
  return dist(looks_);
}

}  // namespace engine
