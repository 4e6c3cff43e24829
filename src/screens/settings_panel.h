// The settings pop-up: music and effects volume, language, the game speed a battle starts at,
// text size, reduced motion, full screen and, in a build with a server, the online boards. Every
// change is stored and applied at once; a language change relabels the panel and every kept label
// of the open screen (relabel), then runs onLanguageChanged for a screen that rebuilds instead. One
// call opens it from any scene: openSettings.
#pragma once

#include <functional>
#include <string>

#include "core/settings.h"
#include "engine/object.h"

struct GameContext;

namespace engine {
class Engine;
}

class SettingsPanel : public engine::Behaviour {
 public:
  explicit SettingsPanel(GameContext& context);

  /// The moving parts of a volume slider, moved in place so a drag keeps its target.
  struct SliderView {
    engine::ObjectRef fill, knob, value;
    float width = 0;
  };

  /// Runs after a language change, once the panel and the kept labels speak the new language:
  /// a screen made of texts of the moment (the title) rebuilds them here.
  std::function<void()> onLanguageChanged;
  /// Runs when the panel closes (a pause panel shows itself again here).
  std::function<void()> onClosed;

  void open();
  void close();
  /// Follows a full-screen change made elsewhere (F11) while the panel shows.
  void update() override;
  bool isOpen() const;
  const Settings& settings() const { return settings_; }

  void setMusicVolume(int step);
  void setEffectsVolume(int step);
  void setLanguage(LanguageChoice choice);
  /// One of Settings::kSpeedsPercent; stored for the next battle to start at.
  void setSpeed(int percent);
  void setLargeText(bool large);
  void setReducedMotion(bool reduced);
  void setFullscreen(bool fullscreen);
  /// The games client's online boards on or off (a row only a build with a server shows).
  void setOnlineBoards(bool on);

  /// Applies stored settings to an engine at start: the mixer's groups (the sound switch
  /// wins), the text size and full screen. The language is the context's, chosen with
  /// resolveLanguage when the context is made.
  static void applyAtStart(engine::Engine& engine, engine::KeyValueStore& store);

 private:
  /// Makes the rows afresh in the current language and values.
  void build();
  void changed();
  void showVolume(SliderView& view, int step);
  GameContext& context_;
  Settings settings_;
  engine::ObjectRef content_;
  SliderView music_, effects_;
};

/// Builds a hidden settings panel on a canvas of its own (drawn over everything).
SettingsPanel& buildSettingsPanel(engine::Engine& engine, GameContext& context);
/// Opens the scene's settings panel, building it on first use.
SettingsPanel& openSettings(engine::Engine& engine, GameContext& context);
