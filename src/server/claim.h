// What a client says about a submitted run, what the replay showed, and how they compare.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/save_data.h"

namespace server {

struct Claim {
  std::string mode;          ///< "normal", "hard", "normal_no_ruby", "hard_no_ruby"
  std::optional<int> daily;  ///< yyyymmdd of the daily run, or none
  std::string result;        ///< "clear", "lost", "given_up"
  int stage = 0;
  int score = 0;
};

/// The run's end as the replay wrote its history row.
struct Replayed {
  std::string mode;
  bool daily = false;
  std::uint64_t seed = 0;
  std::string result;
  int stage = 0;
  int score = 0;
};

/// Reads the claim object of a submission; nullopt with the reason in `error`.
std::optional<Claim> parseClaim(const nlohmann::json& value, std::string* error);
nlohmann::json toJson(const Claim& claim);

/// The names of the API for the game's modes and results.
const char* modeText(SaveData::Mode mode);
std::optional<SaveData::Mode> modeFrom(const std::string& text);
/// The history row's result (0 cleared, 1 lost, 2 given up) as the API names it.
const char* resultText(int result);

/// Why the replay does not back the claim ("claimed score 1290, replayed 1180"), or nullopt
/// when it does.
std::optional<std::string> mismatch(const Claim& claim, const Replayed& replayed);

/// Whether yyyymmdd names a real day.
bool validDate(int yyyymmdd);

}  // namespace server
