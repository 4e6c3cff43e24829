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
  static inline const std::string GoogleZoneID = "Rewarded_Android";
  static inline const std::string AppleZoneID = "Rewarded_iOS";
  static inline const std::string GOOGLE_ID{settings::ADS_GAME_ID_ANDROID};
  static inline const std::string APPLE_ID{settings::ADS_GAME_ID_IOS};

  /// The reward of the advert being shown; granted at most once.
  std::function<void()> rewardAction;
  /// The placement shown.
  std::string zoneId = GoogleZoneID;

  void adInit();
  void adInitialize();
  /// Keeps `callback` as the reward (replacing an earlier one) and shows an advert.
  void showAds(std::function<void()> callback);
  /// The service's verdict on the advert.
  void HandleShowResult(services::ShowResult result);

  void update() override;

 private:
  void SetupAttAndAdAsync();
  void showZone();
  /// Show routines waiting one frame for the placement to become ready.
  int waitingShows_ = 0;
};
