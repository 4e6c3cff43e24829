/*
 * Compares generated phrases with their exact wording, first the English number forms and then
 * whole texts in both languages, so any change of wording, spacing or line break has to be
 * repeated here.
 */
#include "core/phrases.h"

#include <gtest/gtest.h>

namespace {

TEST(PhrasesTest, OrdinalsTakeTheSuffixOfTheirLastDigitsExceptTheTeens) {
  // The last two digits decide before the last one: 111 ends in 11 and takes th, while 101 takes
  // st.
  const std::pair<int, const char*> cases[] = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},
      {13, "13th"}, {21, "21st"}, {22, "22nd"}, {101, "101st"}, {111, "111th"}, {0, "0th"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(phrases::ordinal(n), text) << n;
}

TEST(PhrasesTest, CountsAgreeWithTheirNumber) {
  // Only 1 takes the singular; 0 is plural.
  EXPECT_EQ(phrases::count(1, "run", "runs"), "1 run");
  EXPECT_EQ(phrases::count(0, "run", "runs"), "0 runs");
  EXPECT_EQ(phrases::count(2, "hit", "hits"), "2 hits");
}

TEST(PhrasesTest, BuiltTextsReadInEachLanguage) {
  using L = Language;
  EXPECT_EQ(phrases::runHeadline(L::English, 1, 12, false), "1st adventure\nDefeated at stage 12.");
  // A cleared run's headline leaves the stage out, so 33 appears nowhere in it.
  EXPECT_EQ(phrases::runHeadline(L::English, 3, 33, true), "3rd adventure\nCleared!!");
  EXPECT_EQ(phrases::runHeadline(L::Japanese, 3, 12, false),
            "3回目の冒険\nステージ12にて力尽きた。");
  EXPECT_EQ(phrases::runHeadline(L::Japanese, 3, 33, true), "3回目の冒険\nゲームクリア!!");
  EXPECT_EQ(phrases::scoreLine(L::English, 1290, true), "New best! Score 1290");
  EXPECT_EQ(phrases::scoreLine(L::English, 1290, false), "Score 1290");
  // The Japanese line has a space before the number only when the score is no new best.
  EXPECT_EQ(phrases::scoreLine(L::Japanese, 1290, true), "New! スコア1290");
  EXPECT_EQ(phrases::scoreLine(L::Japanese, 1290, false), "スコア 1290");
  EXPECT_EQ(phrases::goldEarned(L::English, 30), "You got 30 G!");
  EXPECT_EQ(phrases::goldEarned(L::Japanese, 30), "30Gを入手。");
  EXPECT_EQ(phrases::rubiesEarned(L::English, 21), "Rubies earned: 21");
  EXPECT_EQ(phrases::rubiesEarned(L::Japanese, 21), "獲得ルビー 21");
  EXPECT_EQ(phrases::energyNeeded(L::English, 3), "Needs 3 energy");
  EXPECT_EQ(phrases::energyNeeded(L::Japanese, 3), "エナジーが3必要");
}

}  // namespace
