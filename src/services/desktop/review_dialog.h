// The desktop store's review dialog: asks for a rating, offers the store page and can be
// closed. The game is told only that the flow ended.
#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "services/review_store.h"

namespace services::desktop {

class ReviewDialog : public engine::Behaviour {
 public:
  /// Opens the dialog; `operation` is completed when it closes, however that happens.
  static ReviewDialog& open(engine::Engine& engine, std::string storeUrl,
                            std::shared_ptr<ReviewOperation> operation);

  /// Opens the store page in the system, then closes.
  void rate();
  void close();
  engine::ui::Button& rateButton() const { return *rate_; }
  engine::ui::Button& laterButton() const { return *later_; }

  void onDestroy() override;

 private:
  std::string storeUrl_;
  std::shared_ptr<ReviewOperation> operation_;
  engine::ui::Button* rate_ = nullptr;
  engine::ui::Button* later_ = nullptr;
};

}  // namespace services::desktop
