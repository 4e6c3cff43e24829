// The window's place kept in the player's settings between starts.
#pragma once

#include "engine/platform/window_placement.h"

namespace engine {
class KeyValueStore;
}

namespace app {

/// The place the window had when the game last kept it (a width of 0: none yet).
engine::platform::WindowPlace rememberedWindowPlace(engine::KeyValueStore& store);
/// Keeps `place` in the settings and commits; the other settings stay as they are stored now.
/// A place without a size keeps only fullscreen.
void keepWindowPlace(engine::KeyValueStore& store, const engine::platform::WindowPlace& place);

}  // namespace app
