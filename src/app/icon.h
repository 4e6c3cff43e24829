// The game's icon, drawn from its own hero picture: the window icon and the installed icons.
#pragma once

#include "engine/render/bitmap.h"

namespace engine {
class Pictures;
}

namespace app {

/// The hero on a rounded square of the title's evening colours, `size` pixels square.
/// Throws std::runtime_error when the hero picture is not among `pictures`.
engine::Bitmap drawIcon(const engine::Pictures& pictures, int size);

}  // namespace app
