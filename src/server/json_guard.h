// Checks made on a request body before it is parsed.
#pragma once

#include <string_view>

namespace server {

/// The deepest nesting of arrays and objects in `text` (brackets inside strings do not count),
/// scanning no further than one level past `limit`: a body nested 10^5 deep costs one pass and
/// never reaches the parser.
int jsonDepth(std::string_view text, int limit);

}  // namespace server
