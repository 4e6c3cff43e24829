// A small stand-in for the boards' server, in the test process on 127.0.0.1: it registers
// players, takes runs (the same log of the same player counts once), answers boards from what
// it took, and can be stopped and started again on its port, like a server that goes down.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace fakes {

class FakeBoardServer {
 private:
  template <class F>
  auto locked(F f) const -> decltype(f()) {
    std::lock_guard lock(mutex_);
    return f();
  }

 public:
  struct Run {
    std::int64_t player;
    std::string log;
    nlohmann::json claim;
  };

  FakeBoardServer() { port_ = freePort(); }
  ~FakeBoardServer() { stop(); }
  FakeBoardServer(const FakeBoardServer&) = delete;
  FakeBoardServer& operator=(const FakeBoardServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  /// Listens on the port (the same one each time).
  void start() {
    stop();
    server_ = std::make_unique<httplib::Server>();
    routes(*server_);
    if (!server_->bind_to_port("127.0.0.1", port_)) throw std::runtime_error("port taken");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }
  void stop() {
    if (!server_) return;
    server_->stop();
    thread_.join();
    server_.reset();
  }

  /// Every answer to a run is 503 while set (the database is down, say).
  std::atomic<bool> unavailable{false};
  /// The next registrations are refused with 400 while set.
  std::atomic<bool> refuseNames{false};

  int registrations() const {
    return locked([&] { return registrations_; });
  }
  /// Requests of POST /v1/runs, answered or not.
  int submissions() const {
    return locked([&] { return submissions_; });
  }
  /// Runs counted, each log once.
  std::vector<Run> runs() const {
    return locked([&] { return runs_; });
  }
  /// The Authorization headers of every request, as they came.
  std::vector<std::string> authorizations() const {
    return locked([&] { return authorizations_; });
  }
  /// The server's word on run `run` from now on (every run is "pending" until told).
  void decide(std::int64_t run, const std::string& state, const std::string& reason) {
    std::lock_guard lock(mutex_);
    verdicts_[run] = {state, reason};
  }
  /// Forgets every player (a server whose database was reset).
  void forgetPlayers() {
    std::lock_guard lock(mutex_);
    tokens_.clear();
  }

 private:
  // A port nothing listens on now: the kernel's pick for a socket that is then closed.
  static int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const bool bound = fd >= 0 &&
                       ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    if (fd >= 0) ::close(fd);
    if (!bound) throw std::runtime_error("no free port");
    return ntohs(address.sin_port);
  }

  static void json(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
  }

  std::int64_t playerOf(const httplib::Request& req) {
    const std::string auth = req.get_header_value("Authorization");
    authorizations_.push_back(auth);
    const std::string prefix = "Bearer ";
    if (auth.rfind(prefix, 0) != 0) return 0;
    const std::string credential = auth.substr(prefix.size());
    const auto dot = credential.find('.');
    if (dot == std::string::npos) return 0;
    const std::int64_t player = std::stoll(credential.substr(0, dot));
    auto it = tokens_.find(player);
    return it != tokens_.end() && it->second == credential.substr(dot + 1) ? player : 0;
  }

  void routes(httplib::Server& server) {
    server.Post("/v1/players", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      auto body = nlohmann::json::parse(req.body, nullptr, false);
      if (refuseNames || body.is_discarded() || !body.contains("name"))
        return json(res, 400, {{"error", "bad name"}});
      ++registrations_;
      const std::int64_t id = nextPlayer_++;
      // Each server gives tokens of its own: its port, then the player.
      const std::string mark = std::to_string(port_) + "0" + std::to_string(id);
      std::string token = mark + std::string(64 - mark.size(), 'a');
      tokens_[id] = token;
      names_[id] = body["name"].get<std::string>();
      json(res, 201, {{"player", id}, {"name", names_[id]}, {"token", token}});
    });
    server.Post("/v1/runs", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++submissions_;
      const std::int64_t player = playerOf(req);
      if (!player) return json(res, 401, {{"error", "missing or wrong token"}});
      if (unavailable) return json(res, 503, {{"error", "database unreachable"}});
      auto body = nlohmann::json::parse(req.body, nullptr, false);
      if (body.is_discarded() || !body["log"].is_string())
        return json(res, 400, {{"error", "no log"}});
      for (size_t i = 0; i < runs_.size(); ++i) {
        if (runs_[i].player == player && runs_[i].log == body["log"])
          return json(res, 200, {{"run", i + 1}, {"state", "verified"}});
      }
      for (const Run& r : runs_) {
        if (r.player == player && !body["claim"]["daily"].is_null() &&
            r.claim["daily"] == body["claim"]["daily"])
          return json(res, 409, {{"error", "this player has run this daily already"}});
      }
      runs_.push_back({player, body["log"].get<std::string>(), body["claim"]});
      json(res, 202, {{"run", runs_.size()}, {"state", "pending"}});
    });
    server.Get(R"(/v1/runs/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      const std::int64_t player = playerOf(req);
      const auto run = static_cast<std::size_t>(std::stoll(req.matches[1].str()));
      if (!player) return json(res, 401, {{"error", "missing or wrong token"}});
      if (run == 0 || run > runs_.size() || runs_[run - 1].player != player)
        return json(res, 404, {{"error", "no such run of this player"}});
      const auto it = verdicts_.find(static_cast<std::int64_t>(run));
      const auto& [state, reason] =
          it != verdicts_.end() ? it->second : std::pair<std::string, std::string>{"pending", ""};
      nlohmann::json body = {{"run", run}, {"state", state}};
      if (!reason.empty()) body["reason"] = reason;
      json(res, 200, body);
    });
    server.Get(R"(/v1/boards/([^/]+))",
               [this](const httplib::Request& req, httplib::Response& res) {
                 std::lock_guard lock(mutex_);
                 nlohmann::json rows = nlohmann::json::array();
                 int rank = 0;
                 for (size_t i = 0; i < runs_.size(); ++i) {
                   const Run& r = runs_[i];
                   rows.push_back({{"rank", ++rank},
                                   {"player", r.player},
                                   {"name", names_[r.player]},
                                   {"score", r.claim.value("score", 0)},
                                   {"stage", r.claim.value("stage", 0)},
                                   {"run", i + 1},
                                   {"verified", true}});
                 }
                 json(res, 200, {{"board", req.matches[1].str()}, {"rows", rows}});
               });
  }

  int port_ = 0;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  mutable std::mutex mutex_;
  int registrations_ = 0;
  int submissions_ = 0;
  std::int64_t nextPlayer_ = 1;
  std::map<std::int64_t, std::string> tokens_;
  std::map<std::int64_t, std::string> names_;
  std::map<std::int64_t, std::pair<std::string, std::string>> verdicts_;
  std::vector<Run> runs_;
  std::vector<std::string> authorizations_;
};

}  // namespace fakes
