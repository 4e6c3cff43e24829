/*
 * Follows a share from the button press to the share sheet, and a link button to the opened
 * address or the notice that replaces it. The fakes stand for the screen capture, the sheet and
 * the browser, and the test decides when the picture is ready. A share routine therefore waits
 * over several frames until the file exists, and the tests check what happens before, at and after
 * that moment.
 */
#include <filesystem>
#include <fstream>

#include "engine/device.h"
#include "engine/ui/text.h"
#include "services/button_share.h"
#include "services/outside_links.h"
#include "support/fake_services.h"
#include "velmora_settings.h"

namespace {

class ShareTest : public fakes::ServicesTest {
 protected:
  // The capture is asked for the bare name image.png, while the share must carry this full path in
  // the test's directory.
  std::string imagePath() const { return dir.str() + "/image.png"; }
};

TEST_F(ShareTest, PressReplacesAnEarlierPictureAndSharesTheNewOneAFrameLater) {
  // The stream is a temporary, so the old picture is written and closed by the end of this
  // statement, before the button looks for it.
  std::ofstream(imagePath()) << "old";
  auto& button = eng.createObject("ButtonShare").addBehaviour<ButtonShare>();
  eng.stepFrames(1);
  button.onClick();
  // Were the old file left in place, the routine would find a picture at once and share the wrong
  // one.
  EXPECT_FALSE(std::filesystem::exists(imagePath())) << "the earlier picture is deleted first";
  EXPECT_EQ(capture->requested, std::vector<std::string>{"image.png"});
  eng.stepFrames(3);
  EXPECT_TRUE(sheet->shares.empty()) << "keeps waiting while no picture exists";
  // Only now does the fake write the picture, with this text as its content, so the share below
  // can be told from one of the old file.
  capture->endFrame("new");
  eng.stepFrames(1);
  ASSERT_EQ(sheet->shares.size(), 1u);
  EXPECT_EQ(sheet->shares[0].text, ButtonShare::shareText());
  // The link stays empty because both store addresses are already part of the text.
  EXPECT_EQ(sheet->shares[0].link, "");
  EXPECT_EQ(sheet->shares[0].imagePath, imagePath());
  EXPECT_EQ(sheet->shares[0].imageContent, "new");
  eng.stepFrames(3);
  EXPECT_EQ(sheet->shares.size(), 1u) << "one share per press";
}

TEST_F(ShareTest, ShareTextIsTheSameInBothLanguages) {
  const std::string expected = "#Velmora\n【iOS】" + std::string(settings::STORE_URL_IOS) +
                               "\n【Android】" + std::string(settings::STORE_URL_ANDROID);
  // It takes no language, so no game's device language can change it.
  EXPECT_EQ(ButtonShare::shareText(), expected);
}

TEST_F(ShareTest, ShareControllerSharesThePictureAlone) {
  auto& controller = eng.createObject("Share").addBehaviour<ShareController>();
  eng.stepFrames(1);
  controller.share();
  capture->endFrame("png");
  eng.stepFrames(1);
  ASSERT_EQ(sheet->shares.size(), 1u);
  // Same capture and same path as the button, but without any text.
  EXPECT_EQ(sheet->shares[0].text, "");
  EXPECT_EQ(sheet->shares[0].imagePath, imagePath());
}

TEST_F(ShareTest, LeavingTheSceneBeforeThePictureEndsTheRoutine) {
  auto& button = eng.createObject("ButtonShare").addBehaviour<ButtonShare>();
  eng.stepFrames(1);
  button.share();
  // The object goes while its routine still waits. The picture that arrives later must find nobody
  // left to share it.
  button.gameObject().destroy();
  eng.stepFrames(1);
  capture->endFrame("late");
  eng.stepFrames(2);
  EXPECT_TRUE(sheet->shares.empty());
}

TEST_F(ShareTest, LinkButtonsOpenTheirOwnAddresses) {
  auto& object = eng.createObject("Links");
  object.addBehaviour<ButtonTwitter>().onClick();
  object.addBehaviour<ButtonDeveloperPage>().onClick();
  EXPECT_EQ(urls->opened, (std::vector<std::string>{std::string(settings::SOCIAL_URL),
                                                    std::string(settings::DEVELOPER_URL)}));
  // Guards the check above: with equal addresses, two swapped buttons would go unnoticed.
  EXPECT_NE(settings::SOCIAL_URL, settings::DEVELOPER_URL);
  EXPECT_TRUE(engine::logContains("opening " + std::string(settings::SOCIAL_URL)));
  EXPECT_EQ(object.findChild("LinkNotice"), nullptr) << "no notice when the page opened";
}

TEST_F(ShareTest, ALinkThatCannotOpenSaysSoForAWhile) {
  urls->refuse = true;
  auto& canvas = eng.createObject("Canvas");
  // The button is given a parent because the notices are looked for among the canvas's children,
  // beside the button and not under it.
  auto& button = eng.createObject("Social", &canvas);
  button.addBehaviour<ButtonTwitter>().onClick();
  button.addBehaviour<ButtonDeveloperPage>().onClick();
  eng.stepFrames(1);
  std::vector<engine::GameObject*> notices;
  for (auto* child : canvas.children()) {
    // A replaced notice may still be listed while it waits to be destroyed, so it is not counted.
    if (child->name() == "LinkNotice" && !child->destroyPending()) notices.push_back(child);
  }
  ASSERT_EQ(notices.size(), 1u) << "a second failure replaces the first notice";
  EXPECT_EQ(notices[0]->findChild("Text")->getBehaviour<engine::ui::Text>()->getText(),
            services::kCannotOpenEn);
  // The notice's time at 60 frames a second, with two frames to spare for its removal.
  eng.stepFrames(static_cast<int>(services::kNoticeSeconds * 60) + 2);
  EXPECT_EQ(canvas.findChild("LinkNotice"), nullptr);
}

}  // namespace
