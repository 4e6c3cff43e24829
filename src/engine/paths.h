// Where the game's shipped data files (data/) are found at run time.
#pragma once

#include <string>

namespace engine {

/// The full path of `relative` (e.g. "data/cards.json"): under $VELMORA_ROOT when set, else
/// beside the executable or one of its parents, else in the source tree the build came from.
/// Throws std::runtime_error naming the file when it is in none of these places.
std::string assetPath(const std::string& relative);

}  // namespace engine
