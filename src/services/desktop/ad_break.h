// The desktop advert: a full-screen break showing the game's own features with a visible
// countdown. Closing it after the countdown counts as watched, closing earlier as skipped.
// The countdown runs in real time, so slow motion or a paused game does not stretch it.
#pragma once

#include <functional>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ads_service.h"

namespace services::desktop {

class AdBreak : public engine::Behaviour {
 public:
  /// Length of the break in real seconds.
  static constexpr float kDuration = 5;
  /// Seconds each feature slide stays.
  static constexpr float kSlideSeconds = 1.7f;

  /// Builds the break's overlay on a new root object; `onResult` gets the outcome once.
  static AdBreak& open(engine::Engine& engine, std::function<void(ShowResult)> onResult);

  /// Ends the break: Finished once the countdown has run out, else Skipped.
  void close();
  float remaining() const { return remaining_; }
  engine::ui::Button& closeButton() const { return *closeButton_; }
  const engine::ui::Text& countdownText() const { return *countdown_; }

  void update() override;
  /// Torn down without a close (the scene changed): the advert counts as skipped.
  void onDestroy() override;

 private:
  void refresh();
  void deliver(ShowResult result);

  std::function<void(ShowResult)> onResult_;
  float remaining_ = kDuration;
  float shownFor_ = 0;
  engine::ui::Text* countdown_ = nullptr;
  engine::ui::Text* slide_ = nullptr;
  engine::ui::Image* picture_ = nullptr;
  engine::ui::Text* closeLabel_ = nullptr;
  engine::ui::Button* closeButton_ = nullptr;
};

}  // namespace services::desktop
