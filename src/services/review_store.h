// The store's in-app review flow: request a ticket, then launch the review dialog with it.
#pragma once

#include <cstdint>
#include <memory>

namespace services {

/// Permission from the store to show its review dialog once.
struct ReviewTicket {
  std::uint64_t id = 0;
};

/// One asynchronous store operation. The store completes it on the main thread; the game
/// polls `done` once per frame.
struct ReviewOperation {
  bool done = false;
  /// Set with `done` when the store refused the request.
  bool error = false;
  /// Valid when a request ended without error.
  ReviewTicket ticket;
};

class ReviewClient {
 public:
  virtual ~ReviewClient() = default;
  virtual std::shared_ptr<const ReviewOperation> requestReviewFlow() = 0;
  /// Shows the dialog if the store so decides; the result tells nothing of the rating.
  virtual std::shared_ptr<const ReviewOperation> launchReviewFlow(ReviewTicket ticket) = 0;
};

class ReviewStore {
 public:
  virtual ~ReviewStore() = default;
  /// A fresh client for one review routine.
  virtual std::unique_ptr<ReviewClient> createClient() = 0;
};

}  // namespace services
