#include "engine/random.h"

#include <chrono>

namespace engine::rng {
namespace {

struct RandomState {
  std::uint64_t seedValue =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::mt19937_64 gen{seedValue};
};

RandomState& state() {
  static RandomState s;
  return s;
}

}  // namespace

void seed(std::uint64_t value) {
  state().seedValue = value;
  state().gen.seed(value);
}

std::uint64_t currentSeed() { return state().seedValue; }

int range(int a, int b) {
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

}  // namespace engine::rng
