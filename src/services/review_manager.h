// Asks the store for its in-app review dialog. One object serves each engine: created on first
// use and kept alive across scene loads.
#pragma once

#include <memory>
#include <vector>

#include "engine/object.h"
#include "services/review_store.h"

namespace engine {
class Engine;
}

class ReviewManager : public engine::Behaviour {
 public:
  /// The single ReviewManager of `engine`: the one kept, else one found among the objects,
  /// else a new object "ReviewManager".
  static ReviewManager* instance(engine::Engine& engine);

  /// Starts a review routine on this object.
  void requestReview();
  /// The review routine: request a ticket, then launch the dialog with it.
  void requestReviewAndroid();

  void start() override;
  void update() override;

  /// Routines still waiting for the store.
  size_t runningRoutines() const { return routines_.size(); }

 private:
  struct Routine {
    std::unique_ptr<services::ReviewClient> client;
    std::shared_ptr<const services::ReviewOperation> request;
    std::shared_ptr<const services::ReviewOperation> launch;
  };
  /// Advances one routine; false once it has ended.
  static bool advance(Routine& routine);
  void keepAcrossScenes();

  std::vector<Routine> routines_;
};
