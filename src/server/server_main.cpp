#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "server/database.h"
#include "server/metrics.h"
#include "server/migrations.h"
#include "server/options.h"
#include "server/workers.h"

namespace server {

namespace {

/// Set by SIGTERM and SIGINT; a watcher thread then stops the server.
volatile sig_atomic_t stopRequested = 0;

void onStop(int) { stopRequested = 1; }

std::string ownPath() {
  std::error_code ec;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) throw std::runtime_error("cannot find this program's own file");
  return path.string();
}

/// A replay writes a small profile store and syncs it: in memory (/dev/shm) that costs
/// nothing, on a disk it doubles the replay's wall time.
std::string scratchFolder(const std::string& given) {
  if (!given.empty()) return given;
  const char* tmp = std::getenv("TMPDIR");
  const std::string parent = access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                             : tmp && *tmp                 ? tmp
                                                           : "/tmp";
  std::string pattern = parent + "/velmora-server-XXXXXX";
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a scratch folder in " + parent);
  return pattern;
}

int serve(const ServerOptions& options) {
  // A client gone mid-answer is the connection's end, not the server's.
  signal(SIGPIPE, SIG_IGN);
  Database database(options.database, options.connections);
  const int applied =
      database.with([](pqxx::connection& c) { return migrate(c, builtInMigrations()); });
  std::cerr << "velmora-server: schema at version " << builtInMigrations().back().version << " ("
            << applied << " migrations applied now)\n";
  if (options.migrateOnly) return 0;

  const std::string work = scratchFolder(options.workDir);
  Metrics metrics;
  Replayer replayer(ownPath(), work, options.limits);
  std::unique_ptr<Workers> workers;
  if (options.workers.threads > 0 || options.workerOnly) {
    replayer.warm();
    WorkerSettings settings = options.workers;
    if (settings.threads == 0) settings.threads = 1;
    workers = std::make_unique<Workers>(database, metrics, replayer, settings);
    workers->start();
  }

  signal(SIGTERM, onStop);
  signal(SIGINT, onStop);
  httplib::Server http;
  // Small answers go out at once, not after the peer's delayed acknowledgement.
  http.set_tcp_nodelay(true);
  // A client keeps its connection, and the listen queue is made long after binding: the
  // library's is 5, and a queue overflowing when many clients connect at once costs each of
  // them a second's SYN retry.
  http.set_keep_alive_max_count(1000);
  http.set_keep_alive_timeout(10);
  int listening = -1;
  http.set_socket_options([&listening](int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening = socket;
  });
  std::shared_ptr<void> api;
  if (!options.workerOnly) {
    const int threads = options.httpThreads;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    api = installApi(http, database, metrics, options.api);
    const int port = options.port == 0
                         ? http.bind_to_any_port(options.host)
                         : (http.bind_to_port(options.host, options.port) ? options.port : -1);
    if (port < 0) {
      std::cerr << "velmora-server: cannot listen on " << options.host << ":" << options.port
                << "\n";
      if (workers) workers->stop();
      return 1;
    }
    constexpr int kListenQueue = 1024;
    if (listening >= 0) listen(listening, kListenQueue);
    std::cout << "listening on " << options.host << ":" << port << std::endl;
  } else {
    std::cout << "verifying" << std::endl;
  }
  std::thread watcher([&] {
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    http.stop();
  });
  if (!options.workerOnly) {
    http.listen_after_bind();
    stopRequested = 1;
  }
  watcher.join();
  if (workers) workers->stop();
  if (options.workDir.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
  }
  std::cerr << "velmora-server: stopped\n";
  return 0;
}

}  // namespace

int serverMain(int argc, char** argv) {
  ServerOptions options;
  try {
    options =
        parseServerOptions({argv + 1, argv + argc}, [](const char* n) { return std::getenv(n); });
  } catch (const ServerUsageError& e) {
    std::cerr << "velmora-server: " << e.what() << "\n" << serverUsageText();
    return 2;
  }
  if (options.help) {
    std::cout << serverUsageText();
    return 0;
  }
  if (!options.replayLog.empty())
    return replayOne(options.replayLog, options.replayData, options.replayResult);
  if (!options.warmFolder.empty()) return warmPictures(options.warmFolder);
  try {
    return serve(options);
  } catch (const SchemaError& e) {
    std::cerr << "velmora-server: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "velmora-server: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace server
