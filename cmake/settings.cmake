# Identifiers of outside services and the game's outside addresses. Release builds set real
# values (-DVELMORA_...=...); the placeholders keep development builds self-contained.

set(VELMORA_ADS_GAME_ID_ANDROID "0000000" CACHE STRING "Advertising service game id (Android)")
set(VELMORA_ADS_GAME_ID_IOS "0000001" CACHE STRING "Advertising service game id (iOS)")

set(VELMORA_GAMES_APP_ID "000000000000" CACHE STRING "Game-services application id")
set(VELMORA_LB_NORMAL_STAGE "lb_normal_stage" CACHE STRING "Leaderboard id: stage, Normal")
set(VELMORA_LB_NORMAL_SCORE "lb_normal_score" CACHE STRING "Leaderboard id: score, Normal")
set(VELMORA_LB_HARD_STAGE "lb_hard_stage" CACHE STRING "Leaderboard id: stage, Hard")
set(VELMORA_LB_HARD_SCORE "lb_hard_score" CACHE STRING "Leaderboard id: score, Hard")
set(VELMORA_LB_NORMAL_NO_RUBY_STAGE "lb_normal_no_ruby_stage"
    CACHE STRING "Leaderboard id: stage, NormalNoPower")
set(VELMORA_LB_NORMAL_NO_RUBY_SCORE "lb_normal_no_ruby_score"
    CACHE STRING "Leaderboard id: score, NormalNoPower")
set(VELMORA_LB_HARD_NO_RUBY_STAGE "lb_hard_no_ruby_stage"
    CACHE STRING "Leaderboard id: stage, HardNoPower")
set(VELMORA_LB_HARD_NO_RUBY_SCORE "lb_hard_no_ruby_score"
    CACHE STRING "Leaderboard id: score, HardNoPower")
set(VELMORA_LB_PLAY_COUNT "lb_play_count" CACHE STRING "Leaderboard id: runs played")

set(VELMORA_STORE_URL_IOS "https://apps.apple.com/app/id0000000000"
    CACHE STRING "The game's page in the iOS app store")
set(VELMORA_STORE_URL_ANDROID "https://play.google.com/store/apps/details?id=com.example.velmora"
    CACHE STRING "The game's page in the Android app store")
set(VELMORA_SOCIAL_URL "https://x.com/velmora_game" CACHE STRING "The maker's social-network page")
set(VELMORA_DEVELOPER_URL "https://play.google.com/store/apps/developer?id=Velmora+Team"
    CACHE STRING "The maker's developer page in the Android app store")

# The online boards' server ("http://host:port" or "https://host"); empty: the boards stay on
# the machine. `velmora --server URL` overrides it.
set(VELMORA_SERVER_URL "" CACHE STRING "Address of the online boards' server (empty: none)")
if(NOT "${VELMORA_SERVER_URL}" STREQUAL "" AND NOT "${VELMORA_SERVER_URL}" MATCHES "^https?://[^\"\\\n ]+$")
  message(FATAL_ERROR "VELMORA_SERVER_URL must be empty or an http:// or https:// address")
endif()

# Desktop stand-ins for the services: switches for trying the failure paths by hand.
option(VELMORA_DESKTOP_ADS "The desktop advert break is available (OFF: every advert fails)" ON)
option(VELMORA_DESKTOP_SIGN_IN "The desktop local player can sign in (OFF: sign-in fails)" ON)

# The values become C++ string literals: refuse characters that would end or escape them.
foreach(setting
    VELMORA_ADS_GAME_ID_ANDROID VELMORA_ADS_GAME_ID_IOS VELMORA_GAMES_APP_ID
    VELMORA_LB_NORMAL_STAGE VELMORA_LB_NORMAL_SCORE VELMORA_LB_HARD_STAGE VELMORA_LB_HARD_SCORE
    VELMORA_LB_NORMAL_NO_RUBY_STAGE VELMORA_LB_NORMAL_NO_RUBY_SCORE
    VELMORA_LB_HARD_NO_RUBY_STAGE VELMORA_LB_HARD_NO_RUBY_SCORE VELMORA_LB_PLAY_COUNT
    VELMORA_STORE_URL_IOS VELMORA_STORE_URL_ANDROID VELMORA_SOCIAL_URL VELMORA_DEVELOPER_URL)
  if("${${setting}}" MATCHES "[\"\\\\\n]" OR "${${setting}}" STREQUAL "")
    message(FATAL_ERROR "${setting} must be a non-empty value without quotes, backslashes or line breaks")
  endif()
endforeach()
foreach(url VELMORA_STORE_URL_IOS VELMORA_STORE_URL_ANDROID VELMORA_SOCIAL_URL VELMORA_DEVELOPER_URL)
  if(NOT "${${url}}" MATCHES "^https://")
    message(FATAL_ERROR "${url} must be an https:// address")
  endif()
endforeach()

if(VELMORA_DESKTOP_ADS)
  set(VELMORA_DESKTOP_ADS_VALUE true)
else()
  set(VELMORA_DESKTOP_ADS_VALUE false)
endif()
if(VELMORA_DESKTOP_SIGN_IN)
  set(VELMORA_DESKTOP_SIGN_IN_VALUE true)
else()
  set(VELMORA_DESKTOP_SIGN_IN_VALUE false)
endif()

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/velmora_settings.h @ONLY CONTENT [[
// Generated from cmake/settings.cmake at configure time; change the cache values, not this file.
#pragma once

#include <string_view>

namespace settings {

inline constexpr std::string_view kAdsGameIdAndroid = "@VELMORA_ADS_GAME_ID_ANDROID@";
inline constexpr std::string_view kAdsGameIdIos = "@VELMORA_ADS_GAME_ID_IOS@";

inline constexpr std::string_view kGamesAppId = "@VELMORA_GAMES_APP_ID@";
inline constexpr std::string_view kLeaderboardNormalStage = "@VELMORA_LB_NORMAL_STAGE@";
inline constexpr std::string_view kLeaderboardNormalScore = "@VELMORA_LB_NORMAL_SCORE@";
inline constexpr std::string_view kLeaderboardHardStage = "@VELMORA_LB_HARD_STAGE@";
inline constexpr std::string_view kLeaderboardHardScore = "@VELMORA_LB_HARD_SCORE@";
inline constexpr std::string_view kLeaderboardNormalNoRubyStage = "@VELMORA_LB_NORMAL_NO_RUBY_STAGE@";
inline constexpr std::string_view kLeaderboardNormalNoRubyScore = "@VELMORA_LB_NORMAL_NO_RUBY_SCORE@";
inline constexpr std::string_view kLeaderboardHardNoRubyStage = "@VELMORA_LB_HARD_NO_RUBY_STAGE@";
inline constexpr std::string_view kLeaderboardHardNoRubyScore = "@VELMORA_LB_HARD_NO_RUBY_SCORE@";
inline constexpr std::string_view kLeaderboardPlayCount = "@VELMORA_LB_PLAY_COUNT@";

inline constexpr std::string_view kStoreUrlIos = "@VELMORA_STORE_URL_IOS@";
inline constexpr std::string_view kStoreUrlAndroid = "@VELMORA_STORE_URL_ANDROID@";
inline constexpr std::string_view kSocialUrl = "@VELMORA_SOCIAL_URL@";
inline constexpr std::string_view kDeveloperUrl = "@VELMORA_DEVELOPER_URL@";

inline constexpr std::string_view kServerUrl = "@VELMORA_SERVER_URL@";

inline constexpr bool kDesktopAds = @VELMORA_DESKTOP_ADS_VALUE@;
inline constexpr bool kDesktopSignIn = @VELMORA_DESKTOP_SIGN_IN_VALUE@;

}  // namespace settings
]])
