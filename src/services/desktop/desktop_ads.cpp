/*
 * Offers the built-in advert break as an advert service that shows one break at a time. The
 * reference to the open break doubles as the busy flag, so readiness returns once that object is
 * gone.
 */
#include "services/desktop/desktop_ads.h"

#include "engine/log.h"
#include "services/desktop/ad_break.h"

namespace services::desktop {

DesktopAds::DesktopAds(engine::Engine& engine, bool enabled) : engine_(engine), enabled_(enabled) {}

void DesktopAds::initialize(const std::string& gameId) {
  if (gameId.empty()) {
    engine::logWarning("ads: no game id");
    return;
  }
  initialized_ = true;
}

bool DesktopAds::isReady(const std::string&) const { return enabled_ && initialized_ && !current_; }

void DesktopAds::show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
  // A refused request still gets its answer, immediately and before show returns.
  if (!isReady(placementId)) {
    if (onResult) onResult(ShowResult::Failed);
    return;
  }
  current_ = AdBreak::open(engine_, std::move(onResult)).gameObject();
}

}  // namespace services::desktop
