#include "services/online/online_client.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "core/history_table.h"
#include "engine/log.h"
#include "engine/store.h"
#include "services/desktop/board_screen.h"
#include "services/online/consent_question.h"
#include "services/online/online_api.h"

namespace services::online {

namespace {

std::int64_t storedPlayer(engine::KeyValueStore& store) {
  const std::string text = store.getString(kPlayerIdKey);
  try {
    return text.empty() ? 0 : std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

// The board screen's rows, from the server's.
desktop::BoardFeed::Rows feedRows(const HttpResponse& answer) {
  if (answer.status != 200) return std::nullopt;
  auto rows = parseBoard(answer.body);
  if (!rows) return std::nullopt;
  std::vector<desktop::FeedRow> out;
  out.reserve(rows->size());
  for (const BoardRow& r : *rows)
    out.push_back({r.rank, r.player, r.name, r.score, r.stage, r.verified});
  return out;
}

constexpr std::string_view kHistoryKeyPrefix = "history-";

std::string outboxKey(std::int64_t historyId) {
  return std::string(kHistoryKeyPrefix) + std::to_string(historyId);
}

/// The history row of an outbox key; 0 for another key.
std::int64_t historyIdOf(const std::string& key) {
  if (key.rfind(kHistoryKeyPrefix, 0) != 0) return 0;
  try {
    return std::stoll(key.substr(kHistoryKeyPrefix.size()));
  } catch (const std::exception&) {
    return 0;
  }
}

// A name until the player has one of their own: the server wants 1 to 16 characters.
std::string firstName() {
  std::random_device device;
  return "Player " + std::to_string(1000 + device() % 9000);
}

}  // namespace

OnlineGamesClient::OnlineGamesClient(engine::Engine& engine, engine::KeyValueStore& store,
                                     engine::Database& database, std::string serverUrl,
                                     std::unique_ptr<HttpTransport> transport, bool signInWorks,
                                     Clock clock)
    : engine_(engine),
      store_(store),
      serverUrl_(std::move(serverUrl)),
      local_(engine, database, signInWorks),
      outbox_(database),
      sent_(database),
      transport_(std::move(transport)),
      clock_(std::move(clock)) {}

double OnlineGamesClient::steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void OnlineGamesClient::signIn(std::function<void(bool)> done) {
  local_.signIn(std::move(done));
  retrySoon();
}

void OnlineGamesClient::reportScore(std::int64_t score, const std::string& boardId,
                                    std::function<void(bool)> done) {
  // The local table keeps every report: it is what the screen shows offline.
  local_.reportScore(score, boardId, std::move(done));
}

void OnlineGamesClient::showLeaderboards() {
  if (engine_.find("BoardScreen")) return;  // already open
  desktop::BoardScreen::open(engine_, local_.table(),
                             isSignedIn() ? desktop::LocalGamesClient::kLocalPlayer : "", this);
  retrySoon();
}

void OnlineGamesClient::submitRun(const HistoryRow& row, int dailyDate) {
  if (!onlineBoardsOn()) return;  // off (or not asked yet): nothing leaves the machine
  if (row.actionLog.empty() || row.id <= 0) return;  // nothing the server could replay
  outbox_.put(outboxKey(row.id), runBody(row.actionLog, claimOf(row, dailyDate)));
  retrySoon();
}

void OnlineGamesClient::poll() {
  transport_->poll();
  startDueWork();
}

void OnlineGamesClient::askFirstTimeQuestions() {
  if (!choicePending() || asked_ || engine_.find(ConsentQuestion::kObjectName)) return;
  asked_ = true;
  ConsentQuestion::open(engine_, [this](bool on) { setOnlineBoards(on); });
}

bool OnlineGamesClient::choicePending() const { return store_.getInt(kOnlineBoardsKey, -1) < 0; }

bool OnlineGamesClient::onlineBoardsOn() const { return store_.getInt(kOnlineBoardsKey, -1) == 1; }

void OnlineGamesClient::setOnlineBoards(bool on) {
  store_.setInt(kOnlineBoardsKey, on ? 1 : 0);
  store_.commit();
  engine::logInfo(on ? "online: runs are shown on the online boards"
                     : "online: runs stay on this machine");
  retrySoon();
}

std::optional<GamesClient::RunStatus> OnlineGamesClient::runStatus(std::int64_t historyId) {
  if (outbox_.holds(outboxKey(historyId))) return RunStatus{RunStatus::State::Waiting, ""};
  const auto sent = sent_.find(historyId);
  if (!sent) return std::nullopt;
  if (sent->state == "verified") return RunStatus{RunStatus::State::Verified, ""};
  if (sent->state == "rejected") return RunStatus{RunStatus::State::Rejected, sent->reason};
  return RunStatus{RunStatus::State::Pending, ""};
}

void OnlineGamesClient::refreshRunStatus(std::int64_t historyId,
                                         const std::function<void()>& changed) {
  const auto sent = sent_.find(historyId);
  // Off means nothing leaves the machine, a question included.
  if (!sent || sent->state != "pending" || sent->run <= 0 || !onlineBoardsOn() || !registered())
    return;
  transport_->send({"GET", runPath(sent->run), "", bearer()},
                   [this, historyId, run = sent->run, changed](const HttpResponse& answer) {
                     const auto verdict =
                         answer.status == 200 ? parseRunVerdict(answer.body) : std::nullopt;
                     if (!verdict || verdict->state == "pending") return;
                     sent_.put(historyId, {run, verdict->state, verdict->reason});
                     if (changed) changed();
                   });
}

std::int64_t OnlineGamesClient::player() const {
  // An id and token of another server stay unused here: the token goes to its own server only.
  if (store_.getString(kPlayerServerKey) != serverUrl_) return 0;
  return storedPlayer(store_);
}

std::string OnlineGamesClient::bearer() const {
  return bearerOf(player(), store_.getString(kPlayerTokenKey));
}

void OnlineGamesClient::fetch(const std::string& board, bool aroundMe, int count,
                              std::function<void(Rows)> done) {
  if (!onlineBoardsOn()) {
    done(std::nullopt);
    return;
  }
  // Before the first registration there is no "me": the top stands in.
  const bool around = aroundMe && registered();
  HttpRequest request{"GET", around ? aroundPath(board, player(), count) : topPath(board, count),
                      "", ""};
  transport_->send(std::move(request), [done = std::move(done)](const HttpResponse& answer) {
    done(feedRows(answer));
  });
}

void OnlineGamesClient::retrySoon() {
  failures_ = 0;
  nextAttempt_ = 0;
}

void OnlineGamesClient::startDueWork() {
  if (busy_ || !onlineBoardsOn() || clock_() < nextAttempt_) return;
  if (!registered() || !isToken(store_.getString(kPlayerTokenKey))) {
    startRegistration();
    return;
  }
  startSending();
}

void OnlineGamesClient::startRegistration() {
  std::string name = store_.getString(kPlayerNameKey);
  if (name.empty()) name = firstName();
  busy_ = true;
  transport_->send(
      {"POST", "/v1/players", registerBody(name), ""}, [this](const HttpResponse& answer) {
        busy_ = false;
        auto registration = answer.status == 201 ? parseRegistration(answer.body) : std::nullopt;
        if (!registration) {
          failed("registration", answer);
          return;
        }
        store_.setString(kPlayerIdKey, std::to_string(registration->player));
        store_.setString(kPlayerTokenKey, registration->token);
        store_.setString(kPlayerNameKey, registration->name);
        store_.setString(kPlayerServerKey, serverUrl_);
        store_.commit();
        failures_ = 0;
        engine::logInfo("online: registered as player " + std::to_string(registration->player));
      });
}

void OnlineGamesClient::startSending() {
  auto entry = outbox_.oldest();
  if (!entry) return;
  busy_ = true;
  const std::int64_t id = entry->id;
  const std::int64_t historyId = historyIdOf(entry->key);
  transport_->send(
      {"POST", "/v1/runs", std::move(entry->body), bearer()},
      [this, id, historyId](const HttpResponse& answer) {
        busy_ = false;
        if (answer.status == 200 || answer.status == 202) {
          // 200: the server had this log already and counts it once.
          const auto run = parseSubmittedRun(answer.body);
          if (run && historyId > 0) sent_.put(historyId, {*run, "pending", ""});
          outbox_.remove(id);
          failures_ = 0;
          engine::logInfo("online: run sent" +
                          (run ? " (server run " + std::to_string(*run) + ")" : std::string()));
          return;
        }
        if (answer.status == 401) {
          // The server no longer knows this player (its database was reset): register again,
          // then send the run under the new id.
          engine::logWarning(
              "online: the server did not accept the player's token; registering "
              "again");
          store_.setString(kPlayerIdKey, "");
          store_.setString(kPlayerTokenKey, "");
          store_.commit();
          return;
        }
        if (answer.status == 400 || answer.status == 409 || answer.status == 413 ||
            answer.status == 422) {
          // The server's last word on this log (a bad body, another player's log or a second
          // daily attempt, too large): sending it again would change nothing, so it waits no
          // longer. Anything else (a wrong address's 404, a rate limit, a server in trouble) is
          // tried again later: nothing is lost to a server that is not the one it should be.
          if (historyId > 0) sent_.put(historyId, {0, "rejected", errorOf(answer.body)});
          outbox_.remove(id);
          engine::logWarning("online: the server refused a run (" + std::to_string(answer.status) +
                             "): " + errorOf(answer.body));
          return;
        }
        outbox_.countAttempt(id);
        failed("sending a run", answer);
      });
}

void OnlineGamesClient::failed(const std::string& what, const HttpResponse& answer) {
  const double wait = std::min(
      kMaxRetrySeconds, kFirstRetrySeconds * static_cast<double>(1 << std::min(failures_, 16)));
  failures_ += 1;
  nextAttempt_ = clock_() + wait;
  const std::string why =
      answer.answered() ? "status " + std::to_string(answer.status) : answer.failure;
  engine::logInfo("online: " + what + " failed (" + why + "); trying again in " +
                  std::to_string(static_cast<int>(wait)) + " s");
}

}  // namespace services::online
