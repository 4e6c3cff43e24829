// The games-service client with online boards. Scores are kept on the machine as the local
// client keeps them (the boards shown when offline); when the player shows their runs online,
// the game registers once, keeps its id and token under keys of its own, and sends each
// finished run's log from the outbox, one at a time, retrying with growing waits until the
// server has answered for it. The network is only ever waited on by the transport's own
// thread; answers are handled in poll(), once a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/history_table.h"
#include "engine/engine.h"
#include "services/desktop/board_feed.h"
#include "services/desktop/local_games_client.h"
#include "services/games_client.h"
#include "services/online/http_transport.h"
#include "services/online/run_outbox.h"
#include "services/online/sent_runs.h"

namespace engine {
class KeyValueStore;
}

namespace services::online {

/// The store keys (stable: stored on players' machines). The token is a secret: it is sent
/// only to the configured server, never logged or shown.
inline const std::string kPlayerIdKey = "ONLINE_PLAYER_ID";
inline const std::string kPlayerTokenKey = "ONLINE_PLAYER_TOKEN";
inline const std::string kPlayerNameKey = "ONLINE_PLAYER_NAME";
/// The server the id and token belong to: they are never sent to another one.
inline const std::string kPlayerServerKey = "ONLINE_PLAYER_SERVER";
/// 1: the player's runs go to the online boards; 0: nothing leaves the machine; absent: not
/// asked yet (nothing is sent until they say yes).
inline const std::string kOnlineBoardsKey = "SETTING_ONLINE_BOARDS";

class OnlineGamesClient : public GamesClient, public desktop::BoardFeed {
 public:
  /// Seconds of a steady clock; tests move their own.
  using Clock = std::function<double()>;
  /// The longest wait between two attempts, in seconds.
  static constexpr double kMaxRetrySeconds = 300;
  /// The first wait after a failure; each further failure doubles it.
  static constexpr double kFirstRetrySeconds = 2;

  /// `store` and `database` (the store's) must outlive the client; `transport` reaches
  /// `serverUrl`, the configured server.
  OnlineGamesClient(engine::Engine& engine, engine::KeyValueStore& store,
                    engine::Database& database, std::string serverUrl,
                    std::unique_ptr<HttpTransport> transport, bool signInWorks,
                    Clock clock = steadySeconds);

  void initialize(const GamesClientConfig& config) override { local_.initialize(config); }
  void enableDebugLog() override { local_.enableDebugLog(); }
  void activate() override { local_.activate(); }
  bool isSignedIn() const override { return local_.isSignedIn(); }
  void signIn(std::function<void(bool)> done) override;
  void signOut() override { local_.signOut(); }
  void reportScore(std::int64_t score, const std::string& boardId,
                   std::function<void(bool)> done) override;
  void showLeaderboards() override;

  void submitRun(const HistoryRow& row, int dailyDate) override;
  void poll() override;
  void askFirstTimeQuestions() override;
  bool offersOnlineBoards() const override { return true; }
  bool onlineBoardsOn() const override;
  void setOnlineBoards(bool on) override;
  std::optional<RunStatus> runStatus(std::int64_t historyId) override;
  void refreshRunStatus(std::int64_t historyId, const std::function<void()>& changed) override;

  // desktop::BoardFeed
  bool online() const override { return onlineBoardsOn(); }
  std::int64_t player() const override;
  void fetch(const std::string& board, bool aroundMe, int count,
             std::function<void(Rows)> done) override;

  /// True until the player has answered the first-time question.
  bool choicePending() const;
  /// True once registered with this client's server.
  bool registered() const { return player() > 0; }
  /// Runs waiting in the outbox.
  int waitingRuns() { return outbox_.size(); }
  const desktop::LocalGamesClient& local() const { return local_; }
  static double steadySeconds();

 private:
  /// Starts what is due: the registration, then the oldest run of the outbox.
  void startDueWork();
  void startRegistration();
  void startSending();
  void failed(const std::string& what, const HttpResponse& answer);
  /// Every wait is over: the next poll tries at once (a new run, the network back).
  void retrySoon();
  std::string bearer() const;

  engine::Engine& engine_;
  engine::KeyValueStore& store_;
  std::string serverUrl_;
  desktop::LocalGamesClient local_;
  RunOutbox outbox_;
  SentRuns sent_;
  std::unique_ptr<HttpTransport> transport_;
  Clock clock_;
  bool busy_ = false;  ///< a registration or a run is being sent
  int failures_ = 0;
  double nextAttempt_ = 0;
  bool asked_ = false;  ///< the question was shown in this session
};

}  // namespace services::online
