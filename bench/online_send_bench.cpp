// A battle frame of the real game, headless, while finished runs are being sent: its online
// client sends a full outbox to a server in this process on 127.0.0.1 that answers at once (the
// busiest the sending can be), against the same frame with the runs kept on the machine. Frames
// are timed one by one with a millisecond between them, so the sending goes on around them as it
// does between a window's frames. The two times should match: the network is waited on by the
// transport's own thread, and a frame only hands over answers and forgets a sent run.
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/game.h"
#include "core/scene_names.h"
#include "engine/database.h"
#include "engine/log.h"
#include "engine/store.h"
#include "services/online/online_client.h"
#include "services/online/run_outbox.h"
#include "services/platform_services.h"

namespace {

namespace fs = std::filesystem;

/// A log of about the size a whole run keeps (50 KB).
std::string runLog(int n) {
  std::string log = "velmora-actions 2\n# bench run " + std::to_string(n) + "\n";
  while (log.size() < 50'000) log += "120 PlayCard 1 640 1200\n";
  return log;
}

class QuickServer {
 public:
  QuickServer() {
    server_.Post("/v1/players", [](const httplib::Request&, httplib::Response& res) {
      res.status = 201;
      res.set_content(R"({"player":1,"name":"Bench","token":")" + std::string(64, 'a') + "\"}",
                      "application/json");
    });
    server_.Post("/v1/runs", [this](const httplib::Request&, httplib::Response& res) {
      res.status = 202;
      res.set_content(R"({"run":)" + std::to_string(++runs_) + R"(,"state":"pending"})",
                      "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~QuickServer() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int runs() const { return runs_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> runs_{0};
};

void BM_BattleFrameWhileSending(benchmark::State& state) {
  const bool sending = state.range(0) == 1;
  engine::setLogToStderr(false);
  const fs::path root =
      fs::temp_directory_path() / ("velmora-bench-online-" + std::to_string(getpid()));
  QuickServer server;
  {
    app::Options options;
    options.headless = true;
    options.dataDir = root.string();
    options.lang = "en";
    options.server = server.url();
    app::Game game(options);
    auto& store = game.store();
    store.setInt(services::online::kOnlineBoardsKey, sending ? 1 : 0);
    store.commit();
    // Every frame of the timing has runs to send: the outbox is filled beforehand.
    services::online::RunOutbox outbox(store.database());
    store.database().exec("BEGIN");
    for (int i = 0; i < 2000; ++i) outbox.put("bench-" + std::to_string(i), runLog(i));
    store.database().exec("COMMIT");
    game.engine().loadSceneNow(scene_names::kBattleScene);
    game.engine().stepFrames(120);  // the battle under way; the first sends have begun
    const int before = server.runs();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      game.engine().stepFrames(1);
      state.SetIterationTime(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.counters["runs_sent"] = server.runs() - before;
    state.counters["frames_per_run"] =
        server.runs() > before ? 2000.0 / (server.runs() - before) : 0;
  }
  fs::remove_all(root);
}
BENCHMARK(BM_BattleFrameWhileSending)
    ->ArgName("sending")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace
