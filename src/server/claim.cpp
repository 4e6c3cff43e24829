/*
 * Reads what a player claims about a run and compares it with what a replay of the log gave.
 * parseClaim checks the fields one by one and stops at the first bad one, so a returned claim has
 * known texts, a real date and numbers in range. mismatch relies on that and returns the first
 * difference as a sentence, or nullopt when all agree.
 */
#include "server/claim.h"

#include <nlohmann/json.hpp>

#include "core/run_history.h"
#include "services/leaderboard_ids.h"

namespace server {

namespace {

constexpr SaveData::Mode kModes[] = {SaveData::Mode::Normal, SaveData::Mode::Hard,
                                     SaveData::Mode::NormalNoPower, SaveData::Mode::HardNoPower};
constexpr const char* kResults[] = {"clear", "lost", "given_up"};
/// Far beyond any real run; keeps the numbers inside the database's integers.
constexpr int kMaxNumber = 1'000'000'000;

bool knownResult(const std::string& text) {
  for (const char* r : kResults)
    if (text == r) return true;
  return false;
}

}  // namespace

const char* modeText(SaveData::Mode mode) {
  switch (mode) {
    case SaveData::Mode::Normal:
      return "normal";
    case SaveData::Mode::Hard:
      return "hard";
    case SaveData::Mode::NormalNoPower:
      return "normal_no_ruby";
    case SaveData::Mode::HardNoPower:
      return "hard_no_ruby";
  }
  return "normal";
}

// The ladder bands all map to Hard, so modeText does not lead back to the band. Whoever needs the
// band must keep the text, as Claim does.
std::optional<SaveData::Mode> modeFrom(const std::string& text) {
  for (SaveData::Mode m : kModes)
    if (text == modeText(m)) return m;
  if (services::ladderLeaderboardOfModeKey(text)) return SaveData::Mode::Hard;
  return std::nullopt;
}

const char* resultText(int result) {
  // The number is a position in kResults: 0 is clear, 1 lost, 2 given_up.
  return result >= 0 && result < 3 ? kResults[result] : "unknown";
}

bool validDate(int yyyymmdd) {
  const int year = yyyymmdd / 10000;
  const int month = yyyymmdd / 100 % 100;
  const int day = yyyymmdd % 100;
  // The month is tested before it indexes the table below, and a negative number fails on its
  // year.
  if (year < 2000 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // 20280229 passes, as 2028 is a leap year and 29 <= 28 + 1; 21000229 fails, as 2100 divides by
  // 100 but not by 400.
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<Claim> parseClaim(const nlohmann::json& value, std::string* error) {
  // Lets each check below leave in one statement; a caller that does not want the reason may pass
  // null.
  auto fail = [&](const std::string& why) -> std::optional<Claim> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!value.is_object()) return fail("\"claim\" must be an object");
  Claim claim;
  const auto mode = value.find("mode");
  if (mode == value.end() || !mode->is_string() || !modeFrom(mode->get<std::string>()))
    return fail(
        "\"claim.mode\" must be normal, hard, normal_no_ruby, hard_no_ruby or a ladder band "
        "(hard_ladder_1_4, hard_ladder_5_8, hard_ladder_9_up)");
  claim.mode = mode->get<std::string>();
  const auto daily = value.find("daily");
  // A missing key and an explicit null both mean that the run is not a daily one.
  if (daily != value.end() && !daily->is_null()) {
    // A date as the game writes it: "20270103".
    if (!daily->is_string() || daily->get<std::string>().size() != 8 ||
        daily->get<std::string>().find_first_not_of("0123456789") != std::string::npos ||
        !validDate(std::stoi(daily->get<std::string>())))
      return fail("\"claim.daily\" must be null or a date as \"YYYYMMDD\"");
    claim.daily = std::stoi(daily->get<std::string>());
  }
  const auto result = value.find("result");
  if (result == value.end() || !result->is_string() || !knownResult(result->get<std::string>()))
    return fail("\"claim.result\" must be clear, lost or given_up");
  claim.result = result->get<std::string>();
  for (auto [name, field] : {std::pair{"stage", &claim.stage}, std::pair{"score", &claim.score}}) {
    const auto number = value.find(name);
    // Fractions are refused, even 3.0. An unsigned value too large for long long turns negative in
    // the conversion and fails the first test, and the upper limit lets the value fit an int.
    if (number == value.end() || !number->is_number_integer() || number->get<long long>() < 0 ||
        number->get<long long>() > kMaxNumber)
      return fail(std::string("\"claim.") + name + "\" must be a whole number from 0");
    *field = number->get<int>();
  }
  return claim;
}

nlohmann::json toJson(const Claim& claim) {
  return {{"mode", claim.mode},
          {"daily", claim.daily ? nlohmann::json(std::to_string(*claim.daily)) : nullptr},
          {"result", claim.result},
          {"stage", claim.stage},
          {"score", claim.score}};
}

std::optional<std::string> mismatch(const Claim& claim, const Replayed& replayed) {
  if (claim.mode != replayed.mode)
    return "claimed mode " + claim.mode + ", replayed " + replayed.mode;
  if (claim.daily) {
    // Being a daily run is not enough: the seed must be the one of the claimed day, or a run of
    // another day would pass.
    if (!replayed.daily || replayed.seed != run_history::dailySeed(*claim.daily))
      return "claimed the daily run of " + std::to_string(*claim.daily) +
             ", replayed a run that is not that day's daily run";
  } else if (replayed.daily) {
    return std::string("claimed a run that is not a daily run, replayed a daily run");
  }
  if (claim.result != replayed.result)
    return "claimed result " + claim.result + ", replayed " + replayed.result;
  if (claim.stage != replayed.stage)
    return "claimed stage " + std::to_string(claim.stage) + ", replayed " +
           std::to_string(replayed.stage);
  if (claim.score != replayed.score)
    return "claimed score " + std::to_string(claim.score) + ", replayed " +
           std::to_string(replayed.score);
  return std::nullopt;
}

}  // namespace server
