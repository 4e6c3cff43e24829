// The rewarded-video advertising service, as the game sees it.
#pragma once

#include <functional>
#include <string>

namespace services {

/// How one shown advert ended.
enum class ShowResult { Finished, Skipped, Failed };

class AdsService {
 public:
  virtual ~AdsService() = default;
  /// Prepares the service for the game `gameId`; placements become ready afterwards.
  virtual void initialize(const std::string& gameId) = 0;
  /// True when an advert of `placementId` can be shown at once.
  virtual bool isReady(const std::string& placementId) const = 0;
  /// Shows one advert of `placementId`; `onResult` is called once, on the main thread, when it
  /// ends (at once with Failed when nothing can be shown).
  virtual void show(const std::string& placementId, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace services
