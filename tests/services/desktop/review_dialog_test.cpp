/*
 * Follows a review request from ReviewManager through DesktopReviewStore to the ReviewDialog and
 * back. The manager's routine keeps running while the dialog is open and ends once a button has
 * closed it. Rating also sends the store address to the URL opener, which the fixture records in
 * urls->opened.
 */
#include "services/desktop/review_dialog.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "services/desktop/desktop_review_store.h"
#include "services/review_manager.h"
#include "support/fake_services.h"
#include "tap.h"

namespace {

using services::desktop::DesktopReviewStore;
using services::desktop::ReviewDialog;

class ReviewDialogTest : public fakes::ServicesTest {
 protected:
  // The base SetUp has to come first, because it prepares the services whose review entry is
  // replaced here.
  void SetUp() override {
    ServicesTest::SetUp();
    services::platform(eng).review =
        std::make_unique<DesktopReviewStore>(eng, "https://store.example/velmora");
  }
};

TEST_F(ReviewDialogTest, RatingOpensTheStorePageAndEndsTheFlow) {
  auto* manager = ReviewManager::instance(eng);
  manager->requestReview();
  eng.stepFrames(1);
  ReviewDialog* dialog = eng.findBehaviour<ReviewDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(manager->runningRoutines(), 1u) << "the launch waits for the dialog";
  fakes::tapOn(eng, dialog->rateButton());
  // The tap has already used one frame. This one lets the closed dialog disappear and the waiting
  // routine finish.
  eng.stepFrames(1);
  EXPECT_EQ(urls->opened, std::vector<std::string>{"https://store.example/velmora"});
  EXPECT_EQ(eng.findBehaviour<ReviewDialog>(), nullptr);
  EXPECT_EQ(manager->runningRoutines(), 0u);
}

TEST_F(ReviewDialogTest, TheDialogSpeaksTheServicesLanguage) {
  for (Language language : {Language::Japanese, Language::English}) {
    services::platform(eng).language = language;
    // Opened directly, without the manager, so nothing waits on the operation passed in. The
    // language is set beforehand because the label is checked without stepping a frame.
    ReviewDialog& dialog = ReviewDialog::open(eng, "https://store.example/velmora",
                                              std::make_shared<services::ReviewOperation>());
    auto* label = dialog.rateButton().gameObject().getBehaviourInChildren<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, language == Language::Japanese ? "評価する" : "Rate it");
    // The old dialog is removed before the next language is tried, so two are never open together.
    dialog.gameObject().destroy();
    eng.stepFrames(1);
  }
}

TEST_F(ReviewDialogTest, NotNowClosesWithoutOpeningAnythingAndTheStoreAsksOncePerSession) {
  auto* manager = ReviewManager::instance(eng);
  manager->requestReview();
  eng.stepFrames(1);
  fakes::tapOn(eng, eng.findBehaviour<ReviewDialog>()->laterButton());
  eng.stepFrames(1);
  EXPECT_TRUE(urls->opened.empty());
  EXPECT_EQ(manager->runningRoutines(), 0u);

  // A second request in the same session shows no dialog, yet its routine must still end, or the
  // manager would be left waiting.
  manager->requestReview();
  eng.stepFrames(2);
  EXPECT_EQ(eng.findBehaviour<ReviewDialog>(), nullptr);
  EXPECT_EQ(manager->runningRoutines(), 0u) << "the flow still ends normally";
}

}  // namespace
