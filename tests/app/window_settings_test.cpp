#include "app/window_settings.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "engine/store.h"

namespace {

using engine::platform::WindowPlace;

TEST(WindowSettings, PlaceRoundTripsThroughTheStoreAndLeavesOtherSettingsAlone) {
  engine::MemoryStore store;
  EXPECT_EQ(app::rememberedWindowPlace(store), WindowPlace{}) << "a first start remembers none";

  // Another screen changed a setting after the game started; keeping the place must not undo it.
  Settings other = Settings::load(store);
  other.musicVolume = 3;
  other.save(store);

  app::keepWindowPlace(store, {140, 60, 520, 780, false});
  EXPECT_EQ(app::rememberedWindowPlace(store), (WindowPlace{140, 60, 520, 780, false}));
  EXPECT_EQ(Settings::load(store).musicVolume, 3);

  // Fullscreen without a windowed size known keeps the last windowed place.
  app::keepWindowPlace(store, {0, 0, 0, 0, true});
  EXPECT_EQ(app::rememberedWindowPlace(store), (WindowPlace{140, 60, 520, 780, true}));

  EXPECT_EQ(store.pendingCount(), 0u) << "kept durably, not left pending";
}

}  // namespace
