/*
 * Checks that each engine has one review manager, whether created on first use or placed in a
 * scene, and that it survives scene loads. The request tests play the platform's part by hand:
 * they call the manager, fill in the result the fake service holds, and step the engine so that
 * the waiting routine sees it. The count of running routines tells when a request has ended.
 */
#include "services/review_manager.h"

#include "support/fake_services.h"

namespace {

class ReviewManagerTest : public fakes::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // A is empty and B holds one object, so a test can leave the starting scene and come back to
    // it.
    eng.registerScene("A", [](engine::Engine&) {});
    eng.registerScene("B", [](engine::Engine& e) { e.createObject("SceneObject"); });
    eng.loadSceneNow("A");
  }
};

TEST_F(ReviewManagerTest, OneManagerIsCreatedOnFirstUseAndOutlivesSceneLoads) {
  ReviewManager* first = ReviewManager::instance(eng);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "ReviewManager");
  EXPECT_EQ(ReviewManager::instance(eng), first);
  eng.loadScene("B");
  eng.stepFrames(1);
  eng.loadScene("A");
  eng.stepFrames(1);
  EXPECT_EQ(ReviewManager::instance(eng), first);
  EXPECT_EQ(eng.findBehaviours<ReviewManager>().size(), 1u);
  // The first call found no manager and made one, which must not be logged as a failure.
  EXPECT_FALSE(engine::logContains("Not Found ReviewManager."));
}

TEST_F(ReviewManagerTest, AManagerPlacedInTheSceneIsFoundAndKept) {
  auto& placed = eng.createObject("Placed").addBehaviour<ReviewManager>();
  // A manager that already exists is taken as it is. Had a second one been created, the addresses
  // would differ.
  EXPECT_EQ(ReviewManager::instance(eng), &placed);
  eng.loadScene("B");
  eng.stepFrames(1);
  EXPECT_EQ(ReviewManager::instance(eng), &placed);
}

TEST_F(ReviewManagerTest, TicketIsLaunchedAfterTheRequestCompletes) {
  auto* manager = ReviewManager::instance(eng);
  manager->requestReview();
  ASSERT_EQ(review->requests.size(), 1u);
  eng.stepFrames(3);
  EXPECT_TRUE(review->launches.empty()) << "waits for the request";
  *review->requests[0] = {true, false, {42}};
  // The result is now complete, without an error, and carries ticket 42; one frame is enough for
  // the routine to notice and launch it.
  eng.stepFrames(1);
  EXPECT_EQ(review->launchedTickets, std::vector<std::uint64_t>{42});
  // The routine outlives the launch call and ends only after the launch itself is marked done.
  EXPECT_EQ(manager->runningRoutines(), 1u);
  review->launches[0]->done = true;
  eng.stepFrames(1);
  EXPECT_EQ(manager->runningRoutines(), 0u);
}

TEST_F(ReviewManagerTest, RefusedRequestStopsSilently) {
  auto* manager = ReviewManager::instance(eng);
  // Cleared first, so that the empty log at the end speaks for the refused request alone.
  engine::clearLog();
  manager->requestReviewAndroid();
  *review->requests[0] = {true, true, {}};
  eng.stepFrames(2);
  EXPECT_TRUE(review->launches.empty());
  EXPECT_EQ(manager->runningRoutines(), 0u);
  EXPECT_TRUE(engine::logLines().empty());
}

TEST_F(ReviewManagerTest, EveryRequestRunsItsOwnRoutine) {
  auto* manager = ReviewManager::instance(eng);
  manager->requestReview();
  manager->requestReview();
  EXPECT_EQ(review->clientsCreated, 2);
  // Both requests get the same ticket, and it must still be launched twice, once by each routine.
  for (auto& r : review->requests) *r = {true, false, {7}};
  eng.stepFrames(1);
  EXPECT_EQ(review->launchedTickets.size(), 2u);
}

TEST_F(ReviewManagerTest, EachEngineHasItsOwnManager) {
  ReviewManager* first = ReviewManager::instance(eng);
  engine::Engine other;
  ReviewManager* second = ReviewManager::instance(other);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(&second->engine(), &other);
  // Asked again after the second manager exists: an instance kept in one global place would now
  // give the wrong one.
  EXPECT_EQ(ReviewManager::instance(eng), first) << "the other engine did not take it over";
  EXPECT_EQ(ReviewManager::instance(other), second);
}

}  // namespace
