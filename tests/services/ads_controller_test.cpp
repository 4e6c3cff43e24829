/*
 * Runs AdsController against a recording ads service. Each show adds an entry to ads->shows, and
 * the test reports its outcome later by calling ads->finish with that entry's index. Rewards are
 * counted in the callbacks given to showAds.
 */
#include "services/ads_controller.h"

#include "support/fake_services.h"

namespace {

using services::ShowResult;

class AdsControllerTest : public fakes::ServicesTest {
 protected:
  // Calls adInit as well, so a controller from here can take showAds at once.
  AdsController& makeController() {
    auto& object = eng.createObject("AdsObj");
    auto& controller = object.addBehaviour<AdsController>();
    controller.adInit();
    return controller;
  }
};

TEST_F(AdsControllerTest, InitialisesWithTheAndroidGameIdAndShowsTheAndroidPlacement) {
  auto& controller = makeController();
  EXPECT_EQ(ads->initializedWith, std::vector<std::string>{AdsController::kGoogleId});
  controller.showAds([] {});
  ASSERT_EQ(ads->shows.size(), 1u);
  EXPECT_EQ(ads->shows[0].placement, "Rewarded_Android");
  EXPECT_TRUE(engine::logContains("Tracking consent not checked: the platform is not iOS."));
}

TEST_F(AdsControllerTest, OnlyAFinishedAdvertPaysAndItPaysOnce) {
  struct Case {
    ShowResult result;
    int rewards;
  };
  for (auto [result, expected] :
       {Case{ShowResult::Finished, 1}, Case{ShowResult::Skipped, 0}, Case{ShowResult::Failed, 0}}) {
    auto& controller = makeController();
    int rewards = 0;
    controller.showAds([&] { ++rewards; });
    // The list keeps growing because the three controllers share one ads service, so the newest
    // show is at index 0, then 1, then 2.
    ads->finish(ads->shows.size() - 1, result);
    // A service that reports twice must not pay twice.
    ads->finish(ads->shows.size() - 1, result);
    EXPECT_EQ(rewards, expected) << static_cast<int>(result);
  }
}

TEST_F(AdsControllerTest, PlacementNotReadyIsShownOneFrameLaterWithoutAskingAgain) {
  auto& controller = makeController();
  eng.stepFrames(1);
  ads->ready = false;
  int rewards = 0;
  controller.showAds([&] { ++rewards; });
  EXPECT_TRUE(ads->shows.empty());
  // The service stays not ready for the rest of the test, so a show on frame askedAt + 1 can't
  // come from a second readiness check.
  long askedAt = eng.time().frameCount;
  eng.stepFrames(1);
  ASSERT_EQ(ads->shows.size(), 1u) << "shown though still not ready";
  EXPECT_EQ(ads->frameOfLastShow, askedAt + 1);
  eng.stepFrames(3);
  EXPECT_EQ(ads->shows.size(), 1u);
  ads->finish(0, ShowResult::Finished);
  EXPECT_EQ(rewards, 1);
}

// Two finished results pay one reward in total, and it goes to the second callback.
TEST_F(AdsControllerTest, SecondShowBeforeTheResultGivesTheRewardToTheLaterCallback) {
  auto& controller = makeController();
  int first = 0, second = 0;
  controller.showAds([&] { ++first; });
  controller.showAds([&] { ++second; });
  ads->finish(0, ShowResult::Finished);
  ads->finish(1, ShowResult::Finished);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsControllerTest, ResultAfterTheScreenIsGoneIsIgnored) {
  auto& controller = makeController();
  int rewards = 0;
  controller.showAds([&] { ++rewards; });
  controller.gameObject().destroy();
  eng.stepFrames(1);
  ads->finish(0, ShowResult::Finished);
  EXPECT_EQ(rewards, 0);
}

// Built without the services fixture. Two frames are stepped so that a show put off to the next
// frame would also be caught.
TEST(AdsControllerWithoutServices, AnAdvertThatCannotBeShownGrantsNothing) {
  engine::Engine eng;
  auto& controller = eng.createObject("AdsObj").addBehaviour<AdsController>();
  controller.adInit();
  int rewards = 0;
  controller.showAds([&] { ++rewards; });
  eng.stepFrames(2);
  EXPECT_EQ(rewards, 0);
}

}  // namespace
