/*
 * Checks the path from a device's language code to the game's language, and the choice between two
 * texts that follows from it. Codes other than Japanese, such as French or Chinese, fall back to
 * English.
 */
#include <gtest/gtest.h>

#include <utility>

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
    engine::Device device;
    // The override replaces the machine's own locale, so the result does not depend on where the
    // test runs.
    device.setLanguageOverride(code);
    EXPECT_EQ(languageFromCode(device.language()), language) << code;
  }
  EXPECT_EQ(pick(Language::Japanese, {"いぬ", "dog"}), "いぬ");
  EXPECT_EQ(pick(Language::English, {"いぬ", "dog"}), "dog");
}

}  // namespace
