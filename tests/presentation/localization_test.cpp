#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/device.h"
#include "presentation/mb_localize.h"
#include "support/game_fixture.h"

namespace {

class LocalizationTest : public testing_support::GameFixture {};

TEST_F(LocalizationTest, OnlyJapaneseSelectsIndexZero) {
  const std::pair<const char*, int> cases[] = {
      {"ja", 0}, {"en", 1}, {"fr", 1}, {"de", 1}, {"zh", 1}};
  for (auto [code, index] : cases) {
    engine::device::setLanguageOverride(code);
    EXPECT_EQ(mbLocalize::getLanguageIndex(), index) << code;
  }
  engine::device::setLanguageOverride("ja_JP.UTF-8");
  EXPECT_EQ(mbLocalize::getLanguageIndex(), 0) << "a full locale name reads as its language";
  EXPECT_EQ(mbLocalize::pick({"いぬ", "dog"}), "いぬ");
}

TEST_F(LocalizationTest, BestResultTextInBothLanguages) {
  SaveData s;
  s.init();
  s.setResult(Mode::Hard, 21, 5400);
  engine::device::setLanguageOverride("en");
  EXPECT_EQ(GameManager::resultText(Mode::Hard, s), "Stage:21\nScore:5400");
  engine::device::setLanguageOverride("ja");
  EXPECT_EQ(GameManager::resultText(Mode::Normal, s), "到達ステージ:0\nスコア:0");
}

}  // namespace
