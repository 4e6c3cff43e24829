// The language and date overrides belong to one engine: two games in one process keep their own.
#include "engine/device.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

TEST(Device, EachEngineKeepsItsOwnOverrides) {
  engine::Engine first;
  engine::Engine second;
  first.device().setDateOverride(20261224);
  first.device().setLanguageOverride("ja_JP.UTF-8");
  EXPECT_EQ(first.device().localDate(), 20261224);
  EXPECT_EQ(first.device().language(), "ja");
  EXPECT_TRUE(first.device().isJapanese());
  EXPECT_EQ(second.device().localDate(), engine::device::systemDate());
  EXPECT_EQ(second.device().language(), engine::device::systemLanguage());
  first.device().setDateOverride(0);
  EXPECT_EQ(first.device().localDate(), engine::device::systemDate()) << "0 clears it";
}

}  // namespace
