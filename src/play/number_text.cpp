#include "play/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace play {

namespace {

/// `parse` (strtod or strtof) over the whole word; only a finite number counts.
template <class T, class Parse>
bool readWhole(std::string_view word, T& out, Parse parse) {
  const std::string text(word);
  char* end = nullptr;
  out = parse(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

bool readDecimal(std::string_view word, double& out) {
  return readWhole(word, out, [](const char* s, char** end) { return std::strtod(s, end); });
}

bool readDecimal(std::string_view word, float& out) {
  return readWhole(word, out, [](const char* s, char** end) { return std::strtof(s, end); });
}

namespace {

// Nine significant digits always read back as the same float, seventeen as the same double;
// the check reads with the very function a log is read with.
template <class T>
std::string shortestText(T value, int mostDigits) {
  char buffer[40];
  for (int digits = 1; digits <= mostDigits; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    T back = 0;
    if (readDecimal(buffer, back) && back == value) break;
  }
  return buffer;
}

}  // namespace

std::string decimalText(float value) { return shortestText(value, 9); }
std::string decimalText(double value) { return shortestText(value, 17); }

}  // namespace play
