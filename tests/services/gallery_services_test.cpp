/*
 * Builds the gallery's services section on a canvas, runs one frame so that the section's manager
 * starts and signs in, then clicks the buttons by object name and reads what the fake services
 * recorded. Everything happens in one test on the same fakes, so the counts build up from click to
 * click.
 */
#include "scenes/gallery_services.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "support/fake_services.h"

namespace {

class GalleryServicesTest : public fakes::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto& canvas = eng.createObject("Canvas");
    canvas.addBehaviour<engine::ui::Canvas>();
    auto& content = eng.createObject("Content", &canvas);
    height = scenes::gallery::servicesSection(content, 1200);
    eng.stepFrames(1);
  }
  void click(const std::string& name) {
    auto* object = eng.find(name);
    ASSERT_NE(object, nullptr) << name;
    object->getBehaviour<engine::ui::Button>()->onClick.invoke();
  }
  float height = 0;
};

TEST_F(GalleryServicesTest, EveryButtonReachesItsService) {
  EXPECT_GT(height, 0);
  EXPECT_EQ(games->calls.back(), "signIn") << "the section's manager signs in when it starts";
  click("Advert");
  EXPECT_EQ(ads->shows.size(), 1u);
  click("Sign in");
  click("Report run");
  EXPECT_EQ(games->reports.size(), 3u);
  click("Leaderboards");
  // The boards do not open within the click itself, so frames must pass before the count is read.
  eng.stepFrames(10);
  EXPECT_EQ(games->boardsShown, 1);
  click("Review");
  EXPECT_EQ(review->requests.size(), 1u);
  click("Share");
  EXPECT_EQ(capture->requested, std::vector<std::string>{"image.png"});
  click("Social page");
  click("Developer page");
  EXPECT_EQ(urls->opened.size(), 2u);
}

}  // namespace
