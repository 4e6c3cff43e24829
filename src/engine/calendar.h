// Dates as the game keeps them: yyyymmdd numbers.
#pragma once

namespace engine {

/// The earliest and latest dates the game takes.
inline constexpr int kFirstDate = 19700101;
inline constexpr int kLastDate = 99991231;

/// A yyyymmdd number naming a day that exists, from kFirstDate to kLastDate (20260231 does not).
bool isCalendarDate(int yyyymmdd);

}  // namespace engine
