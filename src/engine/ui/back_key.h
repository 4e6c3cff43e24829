// Lets the back key (Escape on the desktop) press a screen's close or back button: while the
// button is shown and interactable, back runs its onClick. The most recently shown one wins.
#pragma once

#include "engine/object.h"

namespace engine::ui {

class BackKey : public Behaviour {
 public:
  void onEnable() override;
  void start() override { onEnable(); }
  void onDisable() override;
  void onDestroy() override { onDisable(); }

 private:
  int listener_ = 0;
};

}  // namespace engine::ui
