#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/localize_active.h"
#include "presentation/mb_localize.h"
#include "support/ui_fixture.h"

namespace ui = engine::ui;

namespace {

class LocalizeComponentsTest : public testing_support::UiFixture {
 protected:
  void TearDown() override { engine::device::setLanguageOverride(""); }

  engine::GameObject& labelledButton() {
    auto& canvas = makeCanvas();
    auto& o = makeImage(canvas, "Button", {0, 0}, {300, 120});
    o.getBehaviour<ui::Image>()->picture = "icon.play";
    o.addBehaviour<ui::Text>().text = "?";
    auto& l = o.addBehaviour<mbLocalize>();
    l.m_image_jp = "title.jp";
    l.m_image_en = "title.en";
    l.m_text_jp = "はじめる";
    l.m_text_en = "Start";
    return o;
  }
};

TEST_F(LocalizeComponentsTest, LabelAndPictureFollowTheDeviceLanguageAtStart) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja", "はじめる"}, {"en", "Start"}, {"fr", "Start"}, {"de", "Start"}, {"zh", "Start"}};
  for (auto [lang, expected] : cases) {
    engine::device::setLanguageOverride(lang);
    auto& o = labelledButton();
    engine.stepFrames(1);
    EXPECT_EQ(o.getBehaviour<ui::Text>()->text, expected) << lang;
    EXPECT_EQ(o.getBehaviour<ui::Image>()->picture,
              std::string(lang) == "ja" ? "title.jp" : "title.en")
        << lang;
  }
}

TEST_F(LocalizeComponentsTest, SetLanguageUIReappliesAndLeavesMissingPartsAlone) {
  engine::device::setLanguageOverride("en");
  auto& sprite = engine.createObject("Sign").addBehaviour<engine::Sprite>();
  sprite.picture = "sign.any";
  auto& l = sprite.gameObject().addBehaviour<mbLocalize>();
  l.m_image_jp = "sign.jp";  // no English picture: the sprite keeps its own
  engine.stepFrames(1);
  EXPECT_EQ(sprite.picture, "sign.any");
  engine::device::setLanguageOverride("ja");
  l.SetLanguageUI();
  EXPECT_EQ(sprite.picture, "sign.jp");
  // Neither an image nor a label: nothing to do, nothing fails.
  engine.createObject("Empty").addBehaviour<mbLocalize>().SetLanguageUI();
}

TEST_F(LocalizeComponentsTest, OneLanguageObjectsHideThemselvesInTheOther) {
  for (const char* lang : {"ja", "en", "fr"}) {
    engine::device::setLanguageOverride(lang);
    bool japanese = std::string(lang) == "ja";
    auto& jpOnly = engine.createObject("JapaneseNote");
    jpOnly.addBehaviour<localizeActive>().enableOnJp = true;
    auto& otherOnly = engine.createObject("EnglishNote");
    otherOnly.addBehaviour<localizeActive>().enableOnJp = false;
    engine.stepFrames(1);
    EXPECT_EQ(jpOnly.activeSelf(), japanese) << lang;
    EXPECT_EQ(otherOnly.activeSelf(), !japanese) << lang;
  }
}

}  // namespace
