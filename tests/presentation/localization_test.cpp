#include <gtest/gtest.h>

#include <utility>

#include "core/game_manager.h"
#include "core/language.h"
#include "engine/device.h"
#include "support/game_fixture.h"

namespace {

class LocalizationTest : public testing_support::GameFixture {};

TEST_F(LocalizationTest, OnlyAJapaneseDeviceSpeaksJapanese) {
  // The game's language as the program takes it from the device.
  const std::pair<const char*, Language> cases[] = {
      {"ja", Language::Japanese}, {"ja_JP.UTF-8", Language::Japanese}, {"en", Language::English},
      {"fr", Language::English},  {"de", Language::English},           {"zh", Language::English}};
  for (auto [code, language] : cases) {
    engine::device::setLanguageOverride(code);
    EXPECT_EQ(languageFromCode(engine::device::language()), language) << code;
  }
  EXPECT_EQ(pick(Language::Japanese, {"いぬ", "dog"}), "いぬ");
  EXPECT_EQ(pick(Language::English, {"いぬ", "dog"}), "dog");
}

TEST_F(LocalizationTest, BestResultTextInBothLanguages) {
  SaveData s = context().profile();
  s.init();
  s.setResult(Mode::Hard, 21, 5400);
  engine::device::setLanguageOverride("en");
  EXPECT_EQ(GameManager::resultText(Mode::Hard, s), "Stage:21\nScore:5400");
  engine::device::setLanguageOverride("ja");
  EXPECT_EQ(GameManager::resultText(Mode::Normal, s), "到達ステージ:0\nスコア:0");
}

}  // namespace
