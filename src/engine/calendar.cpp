/*
 * Splits a yyyymmdd number by its decimal digits: 20240229 gives 2024, 2 and 29, which passes as a
 * leap day.
 */
#include "engine/calendar.h"

#include <chrono>

namespace engine {

bool isCalendarDate(int yyyymmdd) {
  if (yyyymmdd < kFirstDate || yyyymmdd > kLastDate) return false;
  const std::chrono::year_month_day day{
      std::chrono::year(yyyymmdd / 10000),
      std::chrono::month(static_cast<unsigned>(yyyymmdd / 100 % 100)),
      std::chrono::day(static_cast<unsigned>(yyyymmdd % 100))};
  return day.ok();
}

}  // namespace engine
