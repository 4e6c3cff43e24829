// The battle's pause: a menu over the field (Resume, Settings, Back to title) opened from the
// top bar's button, Escape or P, and by itself when the window loses the focus or is
// minimised. It holds game time still through PauseHolds while it is shown, and only the
// player lets it go again.
#pragma once

#include <functional>
#include <string>

#include "engine/object.h"

struct GameContext;

namespace engine {
class Engine;
}

class PausePanel : public engine::Behaviour {
 public:
  /// Opens the settings panel over this one. Empty while there is no settings panel: the
  /// button then stays hidden.
  std::function<void()> openSettings;
  /// Leaves the battle for the title with the run suspended.
  std::function<void()> backToTitle;
  /// Whether the battle may pause now (not once it is decided); always when unset.
  std::function<bool()> canPause;

  /// The shown part (dim and menu) and the settings button in it; scene.
  engine::ObjectRef panelObject;
  engine::ObjectRef resumeButton;
  engine::ObjectRef settingsButton;
  engine::ObjectRef backButton;
  /// The menu's card: one row of buttons over the card bar.
  engine::ObjectRef menuObject;

  void onDestroy() override;

  bool isOpen() const;
  /// Whether open() would open it now (shown battle not decided, not leaving).
  bool canOpen() const;
  bool leaving() const { return leaving_; }
  void open();
  void resume();
  void toggle();
  void clickSettings();
  void clickBackToTitle();

 private:
  void layOut(bool withSettings);
  bool leaving_ = false;
};

/// Builds the pause panel (hidden) on a canvas of `sortingOrder`.
PausePanel& buildPausePanel(engine::Engine& engine, GameContext& context, int sortingOrder);
