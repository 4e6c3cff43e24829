/*
 * Drives the ad break that DesktopAds opens on show: frames run its five-second countdown, and
 * closing it passes a ShowResult to the callback given to show. Closing after the countdown gives
 * Finished and closing earlier gives Skipped, while a service that can't show gives Failed and
 * opens nothing. The frame counts take 60 frames as one second. The last test puts AdsController
 * on top to follow the result through to the reward.
 */
#include "services/desktop/ad_break.h"

#include <gtest/gtest.h>

#include "services/ads_controller.h"
#include "services/desktop/desktop_ads.h"
#include "support/fake_services.h"
#include "tap.h"

namespace {

using services::ShowResult;
using services::desktop::AdBreak;
using services::desktop::DesktopAds;

class AdBreakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    quiet_ = engine::setLogToStderr(false);
    fakes::inputOf(eng);
  }
  void TearDown() override { engine::setLogToStderr(quiet_); }

  // Returns null when the service opened no break. The break belongs to the engine and is gone a
  // frame after it closes, so the pointer must not be kept beyond that.
  AdBreak* openBreak(DesktopAds& ads) {
    ads.initialize("1234");
    ads.show("Rewarded_Android", [this](ShowResult r) { results.push_back(r); });
    return eng.findBehaviour<AdBreak>();
  }

  engine::Engine eng;
  std::vector<ShowResult> results;
  bool quiet_ = true;
};

TEST_F(AdBreakTest, WatchingToTheEndAndClosingFinishes) {
  DesktopAds ads(eng, true);
  AdBreak* ad = openBreak(ads);
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ads.isReady("Rewarded_Android")) << "one break at a time";
  eng.stepFrames(1);
  // One frame leaves about 4.98 s, and the text rounds up to 5. After 61 frames about 3.98 s are
  // left, which reads as 4.
  EXPECT_EQ(ad->countdownText().getText(), "5 s left");
  eng.stepFrames(60);
  EXPECT_EQ(ad->countdownText().getText(), "4 s left");
  eng.stepFrames(4 * 60 - 2);  // 299 frames shown
  EXPECT_EQ(ad->countdownText().getText(), "1 s left");
  eng.stepFrames(1);
  EXPECT_EQ(ad->countdownText().getText(), "Thanks for watching!") << "exactly five seconds";
  EXPECT_TRUE(results.empty()) << "nothing until the player closes it";
  // tapOn steps the frame that delivers the result. The break itself is gone, and the service
  // ready again, after one more frame.
  fakes::tapOn(eng, ad->closeButton());
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
  eng.stepFrames(1);
  EXPECT_EQ(eng.findBehaviour<AdBreak>(), nullptr);
  EXPECT_TRUE(ads.isReady("Rewarded_Android"));
}

TEST_F(AdBreakTest, ClosingBeforeTheCountdownEndsSkips) {
  DesktopAds ads(eng, true);
  AdBreak* ad = openBreak(ads);
  eng.stepFrames(2 * 60);
  fakes::tapOn(eng, ad->closeButton());
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(AdBreakTest, BackKeyClosesTheBreakLikeTheCloseButton) {
  DesktopAds ads(eng, true);
  openBreak(ads);
  eng.stepFrames(60);
  fakes::inputOf(eng).back();
  eng.stepFrames(1);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(AdBreakTest, CountdownRunsInRealTimeWhileTheGameIsSlowed) {
  DesktopAds ads(eng, true);
  AdBreak* ad = openBreak(ads);
  eng.time().timeScale = 0;
  // 301 frames are just over five seconds, so the expected 0 also shows that the remaining time
  // stops at zero instead of going negative.
  eng.stepFrames(5 * 60 + 1);
  EXPECT_FLOAT_EQ(ad->remaining(), 0);
}

TEST_F(AdBreakTest, SwitchedOffOrUninitialisedServiceFails) {
  DesktopAds off(eng, false);
  // This service is initialised by openBreak but switched off, while the next one is switched on
  // but never initialised. Both report Failed without a frame being stepped.
  openBreak(off);
  DesktopAds uninitialised(eng, true);
  uninitialised.show("Rewarded_Android", [this](ShowResult r) { results.push_back(r); });
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
  EXPECT_EQ(eng.findBehaviour<AdBreak>(), nullptr);
}

TEST_F(AdBreakTest, LeavingTheSceneDuringTheBreakCountsAsSkipped) {
  eng.registerScene("S", [](engine::Engine&) {});
  // The scene is loaded first so that the break opens inside it and the later load replaces that
  // scene.
  eng.loadSceneNow("S");
  DesktopAds ads(eng, true);
  openBreak(ads);
  eng.loadScene("S");
  eng.stepFrames(1);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(AdBreakTest, ControllerPaysTheRewardOnlyAfterTheBreakIsWatched) {
  auto set = services::PlatformServices::unavailable();
  set->ads = std::make_unique<DesktopAds>(eng, true);
  services::install(eng, std::move(set));
  auto& controller = eng.createObject("AdsObj").addBehaviour<AdsController>();
  controller.adInit();
  int rewards = 0;
  controller.showAds([&] { ++rewards; });
  AdBreak* ad = eng.findBehaviour<AdBreak>();
  ASSERT_NE(ad, nullptr);
  eng.stepFrames(5 * 60 + 1);
  fakes::tapOn(eng, ad->closeButton());
  EXPECT_EQ(rewards, 1);
}

}  // namespace
