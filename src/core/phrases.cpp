/*
 * Each phrase turns its number into decimal text and joins it to fixed words in the requested
 * language; nothing is kept between calls. The English headline takes its suffix from ordinal,
 * while the Japanese one sets the bare number before a counter word.
 */
#include "core/phrases.h"

namespace phrases {

std::string ordinal(int n) {
  // The sign is dropped before the remainder, so a negative number takes the suffix of its
  // positive twin: -21 leaves 21, then 1, and reads -21st.
  const int lastTwo = (n < 0 ? -n : n) % 100;
  const int last = lastTwo % 10;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" in spite of their last digits: 112 leaves 12 and reads 112th, while
  // 122 leaves 22 and reads 122nd.
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

std::string count(int n, std::string_view one, std::string_view many) {
  // Exactly 1 takes the singular; 0 and -1 take the plural.
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string runHeadline(Language language, int playCount, int stage, bool cleared) {
  if (language == Language::Japanese) {
    return std::to_string(playCount) + "回目の冒険\n" +
           (cleared ? std::string("ゲームクリア!!")
                    : "ステージ" + std::to_string(stage) + "にて力尽きた。");
  }
  return ordinal(playCount) + " adventure\n" +
         (cleared ? std::string("Cleared!!") : "Defeated at stage " + std::to_string(stage) + ".");
}

std::string scoreLine(Language language, int total, bool newBest) {
  const std::string number = std::to_string(total);
  if (language == Language::Japanese) return newBest ? "New! スコア" + number : "スコア " + number;
  return (newBest ? "New best! Score " : "Score ") + number;
}

std::string goldEarned(Language language, int gold) {
  const std::string number = std::to_string(gold);
  return language == Language::Japanese ? number + "Gを入手。" : "You got " + number + " G!";
}

std::string rubiesEarned(Language language, int rubies) {
  const std::string number = std::to_string(rubies);
  return language == Language::Japanese ? "獲得ルビー " + number : "Rubies earned: " + number;
}

std::string energyNeeded(Language language, int cost) {
  const std::string number = std::to_string(cost);
  return language == Language::Japanese ? "エナジーが" + number + "必要"
                                        : "Needs " + number + " energy";
}

}  // namespace phrases
