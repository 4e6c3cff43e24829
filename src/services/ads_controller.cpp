#include "services/ads_controller.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "services/platform_services.h"

void AdsController::adInit() { adInitialize(); }

void AdsController::adInitialize() { services::platform(engine()).ads->initialize(kGoogleId); }

void AdsController::showAds(std::function<void()> callback) {
  rewardAction = std::move(callback);
  setupAttAndAdAsync();
}

void AdsController::setupAttAndAdAsync() {
  // Only iOS asks for tracking consent; this build shows the Android placement.
  engine::logDebug("Tracking consent not checked: the platform is not iOS.");
  if (!services::platform(engine()).ads->isReady(zoneId)) {
    ++waitingShows_;
    return;
  }
  showZone();
}

void AdsController::update() {
  // The one-frame wait of each routine ends here; readiness is not checked again.
  for (int pending = waitingShows_; pending > 0; --pending) {
    --waitingShows_;
    showZone();
  }
}

void AdsController::showZone() {
  engine::Ref<AdsController> self(this);
  services::platform(engine()).ads->show(zoneId, [self](services::ShowResult result) {
    if (self) self->handleShowResult(result);
  });
}

void AdsController::handleShowResult(services::ShowResult result) {
  if (result != services::ShowResult::Finished || !rewardAction) return;
  // One reward per showAds: a second finished advert must not pay it again.
  auto reward = std::move(rewardAction);
  rewardAction = nullptr;
  reward();
}
