// The desktop game-services client: one local player, signed in at once, whose score reports
// are kept in the game's database. Its leaderboard screen is an in-game overlay.
#pragma once

#include <functional>

#include "engine/engine.h"
#include "services/desktop/leaderboard_table.h"
#include "services/games_client.h"

namespace services::desktop {

class LocalGamesClient : public GamesClient {
 public:
  /// The name the local player's reports are stored under.
  static inline const std::string kLocalPlayer = "local";

  /// With `signInWorks` false (a build setting) every sign-in fails. `clock` gives the
  /// seconds since the epoch stored with each report.
  LocalGamesClient(engine::Engine& engine, engine::Database& database, bool signInWorks,
                   std::function<std::int64_t()> clock = systemClock);

  void initialize(const GamesClientConfig& config) override;
  void enableDebugLog() override { debugLog_ = true; }
  void activate() override;
  bool isSignedIn() const override { return signedIn_; }
  void signIn(std::function<void(bool)> done) override;
  void signOut() override;
  /// Stored only while signed in, like a real client.
  void reportScore(std::int64_t score, const std::string& boardId,
                   std::function<void(bool)> done) override;
  void showLeaderboards() override;

  const LeaderboardTable& table() const { return table_; }
  static std::int64_t systemClock();

 private:
  void debug(const std::string& line) const;

  engine::Engine& engine_;
  LeaderboardTable table_;
  bool signInWorks_;
  std::function<std::int64_t()> clock_;
  bool signedIn_ = false;
  bool debugLog_ = false;
  engine::ObjectRef screen_;
};

}  // namespace services::desktop
