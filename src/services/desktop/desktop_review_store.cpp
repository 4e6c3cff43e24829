/*
 * Hands out review tickets and opens the review dialog for the first valid one. Clients keep their
 * state in the store, so several clients share one ticket counter and one shown flag. The store
 * must outlive its clients.
 */
#include "services/desktop/desktop_review_store.h"

#include "services/desktop/review_dialog.h"

namespace services::desktop {

class DesktopReviewClient : public ReviewClient {
 public:
  explicit DesktopReviewClient(DesktopReviewStore& store) : store_(store) {}

  std::shared_ptr<const ReviewOperation> requestReviewFlow() override {
    // The request is complete on return. Tickets count up from 1, which leaves 0 to mean no
    // ticket.
    return std::make_shared<const ReviewOperation>(
        ReviewOperation{true, false, {store_.nextTicket_++}});
  }

  std::shared_ptr<const ReviewOperation> launchReviewFlow(ReviewTicket ticket) override {
    auto op = std::make_shared<ReviewOperation>();
    if (ticket.id == 0 || store_.shownThisSession_) {
      op->done = true;
      return op;
    }
    store_.shownThisSession_ = true;
    // The dialog and the caller share this operation, so the caller can watch it for completion.
    ReviewDialog::open(store_.engine_, store_.storeUrl_, op);
    return op;
  }

 private:
  DesktopReviewStore& store_;
};

DesktopReviewStore::DesktopReviewStore(engine::Engine& engine, std::string storeUrl)
    : engine_(engine), storeUrl_(std::move(storeUrl)) {}

std::unique_ptr<ReviewClient> DesktopReviewStore::createClient() {
  return std::make_unique<DesktopReviewClient>(*this);
}

}  // namespace services::desktop
