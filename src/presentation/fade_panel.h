// The full-screen cover of every scene: it fades away when the scene starts and fades in over
// the screen before a scene change, which happens once the screen is covered.
#pragma once

#include <functional>

#include "engine/graphic.h"
#include "engine/object.h"

class FadePanel : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 1.0f;

  /// The cover image object and the label shown on it; set by the scene.
  engine::ObjectRef fadePanelObj;
  engine::ObjectRef textObj;

  void start() override;
  /// Covers the screen over 1 s of game time, then calls `callback` once. A second call while
  /// a cover is under way is ignored, so one scene change cannot be started twice.
  void fadeOut(std::function<void()> callback);
  /// True while the cover is shown (it then catches every touch).
  bool isCovering() const;

 private:
  engine::TweenPtr coverTween_;
  bool fadingOut_ = false;
};
