// The game-services client: sign-in of the local player, leaderboards, and for a client with
// online boards the finished runs it sends and the player's choice to show them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/history_table.h"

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

  /// A run that has just ended, as its history row keeps it (`row.id` set); `dailyDate` is the
  /// day of its daily attempt when it is the daily run. A client with online boards keeps it to
  /// send; others ignore it.
  virtual void submitRun(const HistoryRow& /*row*/, int /*dailyDate*/) {}
  /// Called once a frame on the game's thread: answers that have come in are handled here.
  virtual void poll() {}
  /// Asks what the player has not yet been asked (on the title screen, never during a run).
  virtual void askFirstTimeQuestions() {}
  /// True when this client has online boards the player may turn on and off.
  virtual bool offersOnlineBoards() const { return false; }
  /// True when the player shows their runs on the online boards.
  virtual bool onlineBoardsOn() const { return false; }
  /// The player's choice; off means nothing leaves the machine.
  virtual void setOnlineBoards(bool /*on*/) {}

  /// Where a finished run stands on the online boards.
  struct RunStatus {
    enum class State {
      Waiting,   ///< in the outbox, not yet taken by the server
      Pending,   ///< taken; the server has not replayed it yet
      Verified,  ///< replayed as claimed: on the boards
      Rejected,  ///< refused: `reason` says why, in the server's words
    };
    State state = State::Waiting;
    std::string reason;
    bool operator==(const RunStatus&) const = default;
  };
  /// The status of the run of history row `historyId`; nullopt when it was never sent (no
  /// online boards, turned off, or no log).
  virtual std::optional<RunStatus> runStatus(std::int64_t /*historyId*/) { return std::nullopt; }
  /// Asks the server again about a pending run; `changed` is called in poll() once its answer
  /// changed the status.
  virtual void refreshRunStatus(std::int64_t /*historyId*/,
                                const std::function<void()>& /*changed*/) {}
};

}  // namespace services
