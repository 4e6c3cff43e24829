// The player's settings: volumes, language, game speed, text size, motion and the window.
// Each lives under a store key of its own, outside the profile, so the profile's text is the
// same whatever the settings are. Values read back clamped to what the game offers.
#pragma once

#include <array>
#include <string>

#include "core/language.h"

namespace engine {
class KeyValueStore;
}

/// The language the player chose; System follows the device's language.
enum class LanguageChoice { System = 0, Japanese = 1, English = 2 };

/// The language to speak for `choice` on a device whose own language is `device`.
Language resolveLanguage(LanguageChoice choice, Language device);

struct Settings {
  /// Volumes are chosen in whole steps from 0 (silent) to kVolumeSteps (full).
  static constexpr int kVolumeSteps = 10;
  /// The game speeds a battle offers, in percent of normal.
  static constexpr std::array<int, 3> kSpeedsPercent{100, 150, 200};

  int musicVolume = 8;
  int effectsVolume = 8;
  LanguageChoice language = LanguageChoice::System;
  /// The speed a battle starts at; one of kSpeedsPercent.
  int speedPercent = 100;
  bool largeText = false;
  bool reducedMotion = false;
  bool fullscreen = false;
  /// The window's last size and place on the desktop; a width of 0 means none is remembered.
  int windowX = 0;
  int windowY = 0;
  int windowWidth = 0;
  int windowHeight = 0;

  /// The stored settings; an absent or out-of-range value reads as its default (clamped).
  static Settings load(engine::KeyValueStore& store);
  /// Writes every setting and commits them.
  void save(engine::KeyValueStore& store) const;
  /// A volume step as a mixer level in decibels: 0 is silent, the default step -5 dB, a full
  /// step count 0 dB.
  static float volumeDb(int step);

  /// The store keys (stable: stored on players' machines).
  static inline const std::string kMusicVolumeKey = "SETTING_MUSIC_VOLUME";
  static inline const std::string kEffectsVolumeKey = "SETTING_EFFECTS_VOLUME";
  static inline const std::string kLanguageKey = "SETTING_LANGUAGE";
  static inline const std::string kSpeedKey = "SETTING_GAME_SPEED";
  static inline const std::string kLargeTextKey = "SETTING_LARGE_TEXT";
  static inline const std::string kReducedMotionKey = "SETTING_REDUCED_MOTION";
  static inline const std::string kFullscreenKey = "SETTING_FULLSCREEN";
  static inline const std::string kWindowXKey = "SETTING_WINDOW_X";
  static inline const std::string kWindowYKey = "SETTING_WINDOW_Y";
  static inline const std::string kWindowWidthKey = "SETTING_WINDOW_WIDTH";
  static inline const std::string kWindowHeightKey = "SETTING_WINDOW_HEIGHT";
};
