// Text lengths as the typing speed counts them.
#pragma once

#include <cstddef>
#include <string_view>

/// Length of UTF-8 `text` in UTF-16 code units: one per character, two above U+FFFF.
std::size_t utf16Length(std::string_view text);
