// The desktop advertising service: the game's own advert break, one at a time.
#pragma once

#include "engine/engine.h"
#include "services/ads_service.h"

namespace services::desktop {

class DesktopAds : public AdsService {
 public:
  /// With `enabled` false (a build setting) every advert fails, as with no advert network.
  DesktopAds(engine::Engine& engine, bool enabled);

  void initialize(const std::string& gameId) override;
  /// Ready once initialised, while no break is on screen.
  bool isReady(const std::string& placementId) const override;
  void show(const std::string& placementId, std::function<void(ShowResult)> onResult) override;

 private:
  engine::Engine& engine_;
  bool enabled_;
  bool initialized_ = false;
  engine::ObjectRef current_;
};

}  // namespace services::desktop
