// Texts the screens build from numbers, each in one place, so the English reads as English
// (ordinals, plurals, spaces) and the Japanese keeps its own order.
#pragma once

#include <string>
#include <string_view>

#include "core/language.h"

namespace phrases {

/// 1st, 2nd, 3rd, 4th … 11th, 12th, 13th … 21st.
std::string ordinal(int n);
/// "1 run", "2 runs": the number and the noun that agrees with it.
std::string count(int n, std::string_view one, std::string_view many);
/// The game-over headline: "3回目の冒険\nステージ12にて力尽きた。" / "3rd adventure\nDefeated
/// at stage 12."; a cleared run ends "ゲームクリア!!" / "Cleared!!".
std::string runHeadline(Language language, int playCount, int stage, bool cleared);
/// The run's score, marked when it beats the mode's best.
std::string scoreLine(Language language, int total, bool newBest);
/// The gold a won stage pays.
std::string goldEarned(Language language, int gold);
/// The rubies a run pays.
std::string rubiesEarned(Language language, int rubies);
/// Why a card dropped on the field did not play: "Needs 3 energy".
std::string energyNeeded(Language language, int cost);

}  // namespace phrases
