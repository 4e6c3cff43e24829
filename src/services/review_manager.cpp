/*
 * Runs store review requests as small polled routines. instance() finds or creates the one manager
 * and detaches it from its scene; requestReview() starts a routine, and update() moves the waiting
 * ones on each frame until they end.
 */
#include "services/review_manager.h"

#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "services/platform_services.h"

namespace {

// The engine's review object, remembered so that later requests reuse it.
struct ReviewSlot : engine::System {
  engine::Ref<ReviewManager> manager;
};

}  // namespace

ReviewManager* ReviewManager::instance(engine::Engine& engine) {
  auto* slot = engine.getSystem<ReviewSlot>();
  if (!slot) slot = &engine.addSystem(std::make_unique<ReviewSlot>());
  ReviewManager* instance = slot->manager.get();
  // An object already marked for destruction can still be reached here, but it would take new
  // routines down with it.
  if (instance && !instance->gameObject().destroyPending()) return instance;
  instance = engine.findBehaviour<ReviewManager>();
  if (!instance) {
    auto& object = engine.createObject("ReviewManager");
    instance = &object.addBehaviour<ReviewManager>();
  }
  slot->manager = instance;
  if (instance) instance->keepAcrossScenes();
  if (!instance) engine::logError("Not Found ReviewManager.");
  return instance;
}

void ReviewManager::keepAcrossScenes() {
  // Only a root object can outlive its scene.
  if (gameObject().parent()) gameObject().setParent(nullptr, true);
  gameObject().setKeepAlive(true);
}

void ReviewManager::start() { keepAcrossScenes(); }

void ReviewManager::requestReview() { requestReviewAndroid(); }

void ReviewManager::requestReviewAndroid() {
  Routine routine;
  routine.client = services::platform(engine()).review->createClient();
  routine.request = routine.client->requestReviewFlow();
  // The first step runs at once, so a request refused immediately is never stored.
  if (advance(routine)) routines_.push_back(std::move(routine));
}

void ReviewManager::update() {
  // The predicate does the work: each routine advances once per frame and is erased when it ends.
  std::erase_if(routines_, [](Routine& r) { return !advance(r); });
}

// A null launch marks the first stage. Error is tested before the ticket is used, because the
// ticket is valid only without one. A launch that is done at once ends the routine in the same
// call.
bool ReviewManager::advance(Routine& routine) {
  if (!routine.launch) {
    if (!routine.request->done) return true;
    // A refused request ends the routine without a word.
    if (routine.request->error) return false;
    routine.launch = routine.client->launchReviewFlow(routine.request->ticket);
  }
  return !routine.launch->done;
}
