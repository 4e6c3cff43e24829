#include "app/window_settings.h"

#include "core/settings.h"

namespace app {

engine::platform::WindowPlace rememberedWindowPlace(engine::KeyValueStore& store) {
  const Settings settings = Settings::load(store);
  return {settings.windowX, settings.windowY, settings.windowWidth, settings.windowHeight,
          settings.fullscreen};
}

void keepWindowPlace(engine::KeyValueStore& store, const engine::platform::WindowPlace& place) {
  // Read afresh: the settings screen may have changed other settings since the start.
  Settings now = Settings::load(store);
  now.fullscreen = place.fullscreen;
  if (place.width > 0 && place.height > 0) {
    now.windowX = place.x;
    now.windowY = place.y;
    now.windowWidth = place.width;
    now.windowHeight = place.height;
  }
  now.save(store);
}

}  // namespace app
