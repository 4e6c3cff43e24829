#include "play/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace play {

namespace {

// Nine significant digits always read back as the same float, seventeen as the same double.
template <class T>
std::string shortestText(T value, int mostDigits) {
  char buffer[40];
  for (int digits = 1; digits <= mostDigits; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtod(buffer, nullptr)) == value) break;
  }
  return buffer;
}

}  // namespace

std::string decimalText(float value) { return shortestText(value, 9); }
std::string decimalText(double value) { return shortestText(value, 17); }

bool readDecimal(std::string_view word, double& out) {
  const std::string text(word);
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

bool readDecimal(std::string_view word, float& out) {
  const std::string text(word);
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace play
