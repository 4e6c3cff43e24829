/*
 * Checks the two components that adapt an object to the game's language: one swaps its text and
 * picture, the other switches the whole object on or off. Each test attaches a component with a
 * language, fills in its fields, and then steps one frame so that the component applies them. A
 * direct setLanguageUi call covers applying them again later.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/language.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/language_only.h"
#include "presentation/localize.h"
#include "support/ui_fixture.h"

namespace ui = engine::ui;

namespace {

class LocalizeComponentsTest : public testing_support::UiFixture {
 protected:
  // Builds a button whose picture and text are placeholders, so a test can tell that both were
  // replaced. The Localize fields are assigned after the component is added, so they can take
  // effect only once a frame is stepped or setLanguageUi is called.
  engine::GameObject& labelledButton(Language language) {
    auto& canvas = makeCanvas();
    auto& o = makeImage(canvas, "Button", {0, 0}, {300, 120});
    o.getBehaviour<ui::Image>()->picture = "icon.play";
    o.addBehaviour<ui::Text>().text = "?";
    auto& l = o.addBehaviour<Localize>(language);
    l.mImageJp = "title.jp";
    l.mImageEn = "title.en";
    l.mTextJp = "はじめる";
    l.mTextEn = "Start";
    return o;
  }
};

TEST_F(LocalizeComponentsTest, LabelAndPictureFollowTheGamesLanguageAtStart) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja", "はじめる"}, {"en", "Start"}, {"fr", "Start"}, {"de", "Start"}, {"zh", "Start"}};
  for (auto [lang, expected] : cases) {
    auto& o = labelledButton(languageFromCode(lang));
    engine.stepFrames(1);
    EXPECT_EQ(o.getBehaviour<ui::Text>()->text, expected) << lang;
    EXPECT_EQ(o.getBehaviour<ui::Image>()->picture,
              std::string(lang) == "ja" ? "title.jp" : "title.en")
        << lang;
  }
}

TEST_F(LocalizeComponentsTest, SetLanguageUiReappliesAndLeavesMissingPartsAlone) {
  auto& english = engine.createObject("Sign").addBehaviour<engine::Sprite>();
  english.picture = "sign.any";
  // Only the Japanese picture is set while the language is English, so there is nothing to apply
  // and the sprite must not be blanked.
  english.gameObject().addBehaviour<Localize>(Language::English).mImageJp = "sign.jp";
  auto& japanese = engine.createObject("JapaneseSign").addBehaviour<engine::Sprite>();
  auto& l = japanese.gameObject().addBehaviour<Localize>(Language::Japanese);
  l.mImageJp = "sign.jp";
  engine.stepFrames(1);
  EXPECT_EQ(english.picture, "sign.any") << "no English picture: the sprite keeps its own";
  EXPECT_EQ(japanese.picture, "sign.jp");
  // Overwrites the applied picture, so the next check passes only if setLanguageUi really writes
  // it again.
  japanese.picture = "sign.other";
  l.setLanguageUi();
  EXPECT_EQ(japanese.picture, "sign.jp");
  // Neither an image nor a label: nothing to do, nothing fails.
  engine.createObject("Empty").addBehaviour<Localize>(Language::Japanese).setLanguageUi();
}

TEST_F(LocalizeComponentsTest, OneLanguageObjectsHideThemselvesInTheOther) {
  for (const char* lang : {"ja", "en", "fr"}) {
    const Language language = languageFromCode(lang);
    bool japanese = std::string(lang) == "ja";
    auto& jpOnly = engine.createObject("JapaneseNote");
    jpOnly.addBehaviour<LanguageOnly>(language).enableOnJp = true;
    auto& otherOnly = engine.createObject("EnglishNote");
    otherOnly.addBehaviour<LanguageOnly>(language).enableOnJp = false;
    // Both objects start active; the component turns the wrong one off during this frame. For "fr"
    // the Japanese note hides and the other stays, just as for "en".
    engine.stepFrames(1);
    EXPECT_EQ(jpOnly.activeSelf(), japanese) << lang;
    EXPECT_EQ(otherOnly.activeSelf(), !japanese) << lang;
  }
}

}  // namespace
