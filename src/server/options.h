// velmora-server's command line and environment.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/api.h"
#include "server/replayer.h"
#include "server/workers.h"

namespace server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  ///< 0: any free port (said on stdout)
  std::string database;
  int httpThreads = 16;
  int connections = 24;  ///< database connections of this process
  /// Only verification workers, no HTTP (--worker).
  bool workerOnly = false;
  /// Apply the migrations and exit (--migrate).
  bool migrateOnly = false;
  std::string workDir;
  ApiSettings api;
  WorkerSettings workers;
  ReplayLimits limits;
  bool help = false;

  // The replay child (hidden): --replay-one LOG --data-dir DIR --result FILE.
  std::string replayLog;
  std::string replayData;
  std::string replayResult;
  // Draws the game's picture caches into a folder (hidden): --warm-pictures DIR.
  std::string warmFolder;
};

class ServerUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Flags win over the environment (VELMORA_LISTEN, VELMORA_DATABASE, VELMORA_WORKERS, …).
ServerOptions parseServerOptions(const std::vector<std::string>& args,
                                 const std::function<const char*(const char*)>& environment);
std::string serverUsageText();

/// The whole program; returns the exit status.
int serverMain(int argc, char** argv);

}  // namespace server
