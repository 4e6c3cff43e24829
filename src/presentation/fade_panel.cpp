/*
 * Fades a cover and its caption away at scene start, and fades the cover back in before running a
 * scene-change callback. Both directions share coverTween_, so fadeOut can stop an opening fade
 * that is still running.
 */
#include "presentation/fade_panel.h"

#include "engine/log.h"

namespace {
engine::Graphic* graphicOf(const engine::ObjectRef& ref) {
  return ref ? ref->getBehaviour<engine::Graphic>() : nullptr;
}
}  // namespace

void FadePanel::start() {
  // Stay covered for 1 s, then clear over the next second.
  if (auto* cover = graphicOf(fadePanel)) {
    engine::ObjectRef obj = fadePanel;
    coverTween_ = engine::doFade(*cover, 0, kFadeSeconds);
    coverTween_->setDelay(kFadeSeconds).onComplete([obj] {
      if (obj) obj->setActive(false);
    });
  }
  if (auto* text = graphicOf(caption)) {
    engine::ObjectRef obj = caption;
    engine::doFade(*text, 0, kFadeSeconds)->setDelay(kFadeSeconds).onComplete([obj] {
      if (obj) obj->setActive(false);
    });
  }
}

void FadePanel::fadeOut(std::function<void()> callback) {
  // Nothing here clears the flag, so one instance accepts a single fadeOut.
  if (fadingOut_) {
    engine::logDebug("FadePanel: a scene change is already under way; the new one is dropped");
    return;
  }
  fadingOut_ = true;
  auto* cover = graphicOf(fadePanel);
  if (!cover) {
    // A scene without a cover still changes after the same second.
    engine::doFloat(
        gameObject(), [] { return 0.f; }, [](float) {}, 1, kFadeSeconds)
        ->onComplete(std::move(callback));
    return;
  }
  fadePanel->setActive(true);
  // Left alive, the opening tween would pull the cover back towards 0 and then hide it in its
  // completion.
  if (coverTween_) coverTween_->kill();
  coverTween_ = engine::doFade(*cover, 1, kFadeSeconds);
  coverTween_->onComplete(std::move(callback));
}

bool FadePanel::isCovering() const { return fadePanel && fadePanel->activeInHierarchy(); }
