// The desktop store's review flow: every request gets a ticket, and the dialog appears at
// most once per session (a real store also rations it); the game cannot tell which happened.
#pragma once

#include <string>

#include "engine/engine.h"
#include "services/review_store.h"

namespace services::desktop {

class DesktopReviewStore : public ReviewStore {
 public:
  /// `storeUrl` is the game's page the dialog's rate button opens.
  DesktopReviewStore(engine::Engine& engine, std::string storeUrl);
  std::unique_ptr<ReviewClient> createClient() override;

 private:
  friend class DesktopReviewClient;
  engine::Engine& engine_;
  std::string storeUrl_;
  std::uint64_t nextTicket_ = 1;
  bool shownThisSession_ = false;
};

}  // namespace services::desktop
