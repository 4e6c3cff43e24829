// Rewarded adverts for one screen: initialises the advertising service, shows one advert of
// the rewarded placement and grants the screen's reward only for an advert watched to the end.
// Lives on the screen's "AdsObj" object and ends with its scene.
#pragma once

#include <functional>
#include <string>

#include "engine/object.h"
#include "services/ads_service.h"
#include "velmora_settings.h"

class AdsController : public engine::Behaviour {
 public:
  static inline const std::string kGoogleZoneId = "Rewarded_Android";
  static inline const std::string kAppleZoneId = "Rewarded_iOS";
  static inline const std::string kGoogleId{settings::kAdsGameIdAndroid};
  static inline const std::string kAppleId{settings::kAdsGameIdIos};

  /// The reward of the advert being shown; granted at most once.
  std::function<void()> rewardAction;
  /// The placement shown.
  std::string zoneId = kGoogleZoneId;

  void adInit();
  void adInitialize();
  /// Keeps `callback` as the reward (replacing an earlier one) and shows an advert.
  void showAds(std::function<void()> callback);
  /// The service's verdict on the advert.
  void handleShowResult(services::ShowResult result);

  void update() override;

 private:
  void setupAttAndAdAsync();
  void showZone();
  /// Show routines waiting one frame for the placement to become ready.
  int waitingShows_ = 0;
};
