/*
 * Checks that the settings come back from a store as they were saved, and that loading replaces
 * values it does not know. Settings are kept under keys of their own as integers, apart from the
 * profile text in the same store. The last test covers the step from a volume setting to decibels
 * and from a language choice to a language.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include "core/save_data.h"
#include "engine/store.h"

namespace {

TEST(SettingsTest, RoundTripsThroughTheStoreWithoutTouchingTheProfile) {
  engine::MemoryStore store;
  SaveData profile(store);
  profile.init();
  const std::string profileBefore = store.getString(SaveData::kKeySaveData);
  Settings s;
  s.musicVolume = 3;
  s.effectsVolume = 0;
  s.language = LanguageChoice::Japanese;
  s.speedPercent = 150;
  s.largeText = s.reducedMotion = s.fullscreen = true;
  // A window position may be negative, unlike a window size, so the loader must not clamp it to 0.
  s.windowX = -20;
  s.windowY = 40;
  s.windowWidth = 540;
  s.windowHeight = 960;
  s.save(store);
  Settings back = Settings::load(store);
  EXPECT_EQ(back.musicVolume, 3);
  EXPECT_EQ(back.effectsVolume, 0);
  EXPECT_EQ(back.language, LanguageChoice::Japanese);
  EXPECT_EQ(back.speedPercent, 150);
  EXPECT_TRUE(back.largeText && back.reducedMotion && back.fullscreen);
  EXPECT_EQ(back.windowX, -20);
  EXPECT_EQ(back.windowHeight, 960);
  EXPECT_EQ(store.getString(SaveData::kKeySaveData), profileBefore);
  EXPECT_EQ(store.committedTexts().count(Settings::kMusicVolumeKey), 0u) << "stored as integers";
}

TEST(SettingsTest, AbsentOrForeignValuesReadAsDefaults) {
  engine::MemoryStore store;
  Settings fresh = Settings::load(store);
  EXPECT_EQ(fresh.musicVolume, Settings{}.musicVolume);
  EXPECT_EQ(fresh.windowWidth, 0);
  store.setInt(Settings::kMusicVolumeKey, 99);
  store.setInt(Settings::kEffectsVolumeKey, -4);
  store.setInt(Settings::kLanguageKey, 7);
  // 120 becomes 100 and language 7 becomes System: a choice from a fixed set falls back to its
  // default, while a volume moves to the nearest end of its range.
  store.setInt(Settings::kSpeedKey, 120);
  store.setInt(Settings::kWindowWidthKey, 500);
  store.setInt(Settings::kWindowHeightKey, -1);
  Settings odd = Settings::load(store);
  EXPECT_EQ(odd.musicVolume, Settings::kVolumeSteps);
  EXPECT_EQ(odd.effectsVolume, 0);
  EXPECT_EQ(odd.language, LanguageChoice::System);
  EXPECT_EQ(odd.speedPercent, 100);
  EXPECT_EQ(odd.windowWidth, 0) << "half a remembered size is none";
}

TEST(SettingsTest, VolumeStepsRiseEvenlyFromSilence) {
  EXPECT_LE(Settings::volumeDb(0), -80.f);
  EXPECT_FLOAT_EQ(Settings::volumeDb(Settings::kVolumeSteps), 0.f);
  EXPECT_EQ(Settings::volumeDb(Settings{}.musicVolume), -5.f) << "sound switched back on";
  EXPECT_EQ(Settings::volumeDb(Settings{}.effectsVolume), -5.f);
  // Starts at 1 because step 0 stands for silence and is checked above on its own. Ending one
  // short keeps step + 1 within the range.
  for (int step = 1; step < Settings::kVolumeSteps; ++step) {
    EXPECT_LT(Settings::volumeDb(step), Settings::volumeDb(step + 1));
  }
  // The second argument decides only when the choice is System; a chosen language overrides it.
  EXPECT_EQ(resolveLanguage(LanguageChoice::System, Language::Japanese), Language::Japanese);
  EXPECT_EQ(resolveLanguage(LanguageChoice::English, Language::Japanese), Language::English);
}

}  // namespace
