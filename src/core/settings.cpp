/*
 * Loads the player's settings from the key-value store, writes them back, and turns the language
 * choice and a volume step into values for use. Loading mends bad values instead of failing:
 * volumes are clamped, while an unknown language or speed falls back to its default. Saving writes
 * the fields as they stand, so the range checks happen on the next load.
 */
#include "core/settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/store.h"

Language resolveLanguage(LanguageChoice choice, Language device) {
  switch (choice) {
    case LanguageChoice::Japanese:
      return Language::Japanese;
    case LanguageChoice::English:
      return Language::English;
    case LanguageChoice::System:
      break;
  }
  return device;
}

namespace {

bool readFlag(engine::KeyValueStore& store, const std::string& key, bool fallback) {
  return store.getInt(key, fallback ? 1 : 0) != 0;
}

}  // namespace

Settings Settings::load(engine::KeyValueStore& store) {
  Settings s;
  s.musicVolume = std::clamp(store.getInt(kMusicVolumeKey, s.musicVolume), 0, kVolumeSteps);
  s.effectsVolume = std::clamp(store.getInt(kEffectsVolumeKey, s.effectsVolume), 0, kVolumeSteps);
  int language = store.getInt(kLanguageKey, 0);
  // The range is checked before the cast, so a stored 3 reads as System and never becomes an enum
  // value without a name.
  s.language = language >= 0 && language <= 2 ? static_cast<LanguageChoice>(language)
                                              : LanguageChoice::System;
  int speed = store.getInt(kSpeedKey, s.speedPercent);
  // Only a listed speed is taken over: a stored 125 is not rounded to a neighbour but leaves the
  // default 100.
  if (std::find(kSpeedsPercent.begin(), kSpeedsPercent.end(), speed) != kSpeedsPercent.end()) {
    s.speedPercent = speed;
  }
  s.largeText = readFlag(store, kLargeTextKey, false);
  s.reducedMotion = readFlag(store, kReducedMotionKey, false);
  s.fullscreen = readFlag(store, kFullscreenKey, false);
  s.windowX = store.getInt(kWindowXKey, 0);
  s.windowY = store.getInt(kWindowYKey, 0);
  s.windowWidth = store.getInt(kWindowWidthKey, 0);
  s.windowHeight = store.getInt(kWindowHeightKey, 0);
  // One bad dimension discards both, so a width of 0 alone tells that no size is remembered.
  if (s.windowWidth <= 0 || s.windowHeight <= 0) s.windowWidth = s.windowHeight = 0;
  return s;
}

void Settings::save(engine::KeyValueStore& store) const {
  store.setInt(kMusicVolumeKey, musicVolume);
  store.setInt(kEffectsVolumeKey, effectsVolume);
  store.setInt(kLanguageKey, static_cast<int>(language));
  store.setInt(kSpeedKey, speedPercent);
  store.setInt(kLargeTextKey, largeText ? 1 : 0);
  store.setInt(kReducedMotionKey, reducedMotion ? 1 : 0);
  store.setInt(kFullscreenKey, fullscreen ? 1 : 0);
  store.setInt(kWindowXKey, windowX);
  store.setInt(kWindowYKey, windowY);
  store.setInt(kWindowWidthKey, windowWidth);
  store.setInt(kWindowHeightKey, windowHeight);
  store.commit();
}

float Settings::volumeDb(int step) {
  step = std::clamp(step, 0, kVolumeSteps);
  // Step 0 needs its own case, as the formula below would give -25 dB, which is quiet but not
  // silent. Step 8 gives -2.5 * (10 - 8) = -5 dB.
  if (step == 0) return engine::audio::Mixer::kSilentDb;
  // Loudness follows the step evenly, and the default step is the -5 dB that sound comes back
  // at when it is switched on again: 2.5 dB a step below full.
  constexpr float kDbPerStep = 2.5f;
  return -kDbPerStep * static_cast<float>(kVolumeSteps - step);
}
