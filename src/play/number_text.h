// Numbers in the action logs' text: the shortest text that reads back as the same value, and
// its reading. Floating-point to_chars and from_chars are missing from a standard library the
// game builds with (the browser build's), so these go through printf and strtod.
#pragma once

#include <string>
#include <string_view>

namespace play {

std::string decimalText(float value);
std::string decimalText(double value);
/// The whole word is the number, and a finite one.
bool readDecimal(std::string_view word, float& out);
bool readDecimal(std::string_view word, double& out);

}  // namespace play
