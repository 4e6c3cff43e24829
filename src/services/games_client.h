// The game-services client: sign-in of the local player and leaderboards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace services {

/// What the client is initialised with.
struct GamesClientConfig {
  std::string applicationId;
  /// The configuration of this build (its application id from the build settings).
  static GamesClientConfig defaults();
};

class GamesClient {
 public:
  virtual ~GamesClient() = default;
  virtual void initialize(const GamesClientConfig& config) = 0;
  /// Turns the client's own diagnostic lines on.
  virtual void enableDebugLog() = 0;
  /// Makes this client the one the game's social calls go to.
  virtual void activate() = 0;
  virtual bool isSignedIn() const = 0;
  /// Signs the local player in; `done(success)` is called once on the main thread.
  virtual void signIn(std::function<void(bool)> done) = 0;
  virtual void signOut() = 0;
  /// Reports `score` to the leaderboard `boardId`; `done(accepted)` is called once.
  virtual void reportScore(std::int64_t score, const std::string& boardId,
                           std::function<void(bool)> done) = 0;
  /// Opens the client's screen of all leaderboards.
  virtual void showLeaderboards() = 0;
};

}  // namespace services
