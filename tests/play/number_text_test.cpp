/*
 * Checks that numbers written as text read back exactly equal, as double and as float, and that
 * text which is not entirely a finite number is refused.
 */
#include "play/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, ShortestTextReadsBackAsTheSameNumber) {
  for (double value : {0.0, 0.1, 1.0 / 3, 1e-7, 12345.678, 763.36666666666667, -2.5, 3.4e38}) {
    double back = 0;
    ASSERT_TRUE(play::readDecimal(play::decimalText(value), back)) << value;
    EXPECT_EQ(back, value);
    // The float is written from its own value, not the double's. Even 3.4e38 stays finite here,
    // just under the float limit.
    const auto single = static_cast<float>(value);
    float singleBack = 0;
    ASSERT_TRUE(play::readDecimal(play::decimalText(single), singleBack)) << single;
    EXPECT_EQ(singleBack, single);
  }
  EXPECT_EQ(play::decimalText(0.5f), "0.5");
  EXPECT_EQ(play::decimalText(0.1), "0.1");
}

TEST(NumberText, RefusesWhatIsNotWhollyANumber) {
  double out = 0;
  for (const char* word : {"", "1.5x", "x", "nan", "inf"})
    EXPECT_FALSE(play::readDecimal(word, out)) << word;
}

}  // namespace
