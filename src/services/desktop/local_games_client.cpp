/*
 * Plays the part of an online game service with one local player and a table in the database.
 * Signing in sets a flag that decides whether reports are stored and whose best the leaderboard
 * screen shows. Callbacks run before the call that received them returns.
 */
#include "services/desktop/local_games_client.h"

#include <chrono>

#include "engine/log.h"
#include "services/desktop/board_screen.h"

namespace services::desktop {

LocalGamesClient::LocalGamesClient(engine::Engine& engine, engine::Database& database,
                                   bool signInWorks, std::function<std::int64_t()> clock)
    : engine_(engine), table_(database), signInWorks_(signInWorks), clock_(std::move(clock)) {}

std::int64_t LocalGamesClient::systemClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void LocalGamesClient::initialize(const GamesClientConfig& config) {
  debug("games: client for application " + config.applicationId);
}

void LocalGamesClient::activate() { debug("games: active social platform"); }

void LocalGamesClient::signIn(std::function<void(bool)> done) {
  // The flag is assigned, not just set, so a refused sign-in also leaves the player signed out.
  signedIn_ = signInWorks_;
  debug(signedIn_ ? "games: local player signed in" : "games: sign-in refused");
  if (done) done(signedIn_);
}

void LocalGamesClient::signOut() {
  signedIn_ = false;
  debug("games: signed out");
}

void LocalGamesClient::reportScore(std::int64_t score, const std::string& boardId,
                                   std::function<void(bool)> done) {
  // Reports made while signed out are dropped, not queued for the next sign-in; the callback then
  // gets false.
  bool accepted = signedIn_;
  if (accepted) {
    table_.add(boardId, kLocalPlayer, score, clock_());
    debug("games: " + std::to_string(score) + " reported to " + boardId);
  }
  if (done) done(accepted);
}

void LocalGamesClient::showLeaderboards() {
  if (screen_) return;  // already open
  // The screen keeps the player name given here, so signing in or out while it is open does not
  // change its best line.
  screen_ = BoardScreen::open(engine_, table_, signedIn_ ? kLocalPlayer : "").gameObject();
}

void LocalGamesClient::debug(const std::string& line) const {
  if (debugLog_) engine::logDebug(line);
}

}  // namespace services::desktop
