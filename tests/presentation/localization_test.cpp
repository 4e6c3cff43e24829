#include <gtest/gtest.h>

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

}  // namespace
