/*
 * Builds a ServerOptions from defaults, then environment variables, then flags, each layer
 * overwriting the one before. Small parsers turn text into numbers, rates, addresses and lists,
 * and throw ServerUsageError naming the flag or variable at fault. Rules that span several options
 * are checked last, once all flags have been read, so the order of flags does not matter to them.
 */
#include "server/options.h"

#include <charconv>
#include <sstream>

namespace server {

namespace {

double positive(const std::string& flag, const std::string& text, bool zeroAllowed = false) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end must be checked as well:
  // "20s" parses as 20 but is refused for the leftover "s".
  if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
      (!zeroAllowed && value == 0))
    throw ServerUsageError(flag + " wants a " + (zeroAllowed ? "" : "positive ") +
                           "number, not \"" + text + "\"");
  return value;
}

int whole(const std::string& flag, const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too big for int comes back as an error code, so it gets the same message as one
  // outside low to high. Empty text fails likewise.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    throw ServerUsageError(flag + " wants a whole number from " + std::to_string(low) + " to " +
                           std::to_string(high) + ", not \"" + text + "\"");
  return value;
}

/// "RATE/BURST", e.g. "50/200"; "0" turns the limit off.
RateLimit rate(const std::string& flag, const std::string& text) {
  // The default RateLimit has rate 0, which RateLimiter::allow takes as no limit. Only the bare
  // "0" gets here; "0/20" is refused below because both halves must be positive.
  if (text == "0") return {};
  const auto slash = text.find('/');
  if (slash == std::string::npos) throw ServerUsageError(flag + " wants RATE/BURST, e.g. 50/200");
  return {positive(flag, text.substr(0, slash)), positive(flag, text.substr(slash + 1))};
}

void listen(ServerOptions& o, const std::string& text) {
  // Splits at the last colon, so the host part may hold colons of its own. An empty port, as in
  // "localhost:", is refused by whole().
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0)
    throw ServerUsageError("--listen wants HOST:PORT, e.g. 127.0.0.1:8080");
  o.host = text.substr(0, colon);
  o.port = whole("--listen", text.substr(colon + 1), 0, 65535);
}

std::vector<std::string> origins(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  // Empty items are skipped, so "a,,b" gives two origins and an empty text gives none. Spaces
  // around an item are kept.
  while (std::getline(in, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

}  // namespace

// The defaults here are plain text: a change to one in ServerOptions has to be repeated by hand.
std::string serverUsageText() {
  return R"(usage: velmora-server [flags]
  --listen HOST:PORT     address to serve (VELMORA_LISTEN; default 127.0.0.1:8080; port 0: any
                         free port, said on stdout)
  --database URL         postgresql://… (VELMORA_DATABASE; required)
  --workers N            verification workers in this process (VELMORA_WORKERS; default 2; 0: none)
  --worker               verification workers only, no HTTP (VELMORA_WORKER_ONLY=1)
  --migrate              bring the database's schema forward and exit
  --http-threads N       threads answering requests (default 16)
  --connections N        database connections of this process (default 24)
  --allow-origin LIST    comma-separated origins a browser page may call from (VELMORA_ALLOW_ORIGIN)
  --work-dir DIR         scratch folders of the replays (VELMORA_WORK_DIR; default a new one in /tmp)
  --lease SECONDS        how long a worker holds a job before another may take it (default 120)
  --replay-cpu SECONDS   CPU time of one replay (default 20)
  --replay-wall SECONDS  wall-clock time of one replay (default 40)
  --replay-memory MIB    address space of one replay (default 2048)
  --rate-address R/B     requests a second from one address, and the burst (default 50/200; 0: off)
  --rate-register R/B    new players a second from one address (default 0.2/20)
  --rate-submit R/B      runs a second from one player (default 1/30)
  --help                 this text
)";
}

ServerOptions parseServerOptions(const std::vector<std::string>& args,
                                 const std::function<const char*(const char*)>& environment) {
  ServerOptions o;
  // An unset variable, an empty one and a missing `environment` function all read as "", which
  // leaves the numeric and address defaults alone.
  auto env = [&](const char* name) -> std::string {
    const char* value = environment ? environment(name) : nullptr;
    return value ? value : "";
  };
  // Variables are checked even when a flag will replace them, so a malformed VELMORA_LISTEN fails
  // despite a good --listen.
  if (!env("VELMORA_LISTEN").empty()) listen(o, env("VELMORA_LISTEN"));
  o.database = env("VELMORA_DATABASE");
  if (!env("VELMORA_WORKERS").empty())
    o.workers.threads = whole("VELMORA_WORKERS", env("VELMORA_WORKERS"), 0, 256);
  o.workerOnly = env("VELMORA_WORKER_ONLY") == "1";
  o.api.allowedOrigins = origins(env("VELMORA_ALLOW_ORIGIN"));
  o.workDir = env("VELMORA_WORK_DIR");

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Steps `i` onto the value so that the loop does not read it as a flag. `flag` is a reference
    // to its own element of `args`, so it still names the flag in later error messages.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size() || args[i + 1].empty())
        throw ServerUsageError(flag + " wants a value");
      return args[++i];
    };
    if (flag == "--listen") {
      listen(o, value());
    } else if (flag == "--database") {
      o.database = value();
    } else if (flag == "--workers") {
      o.workers.threads = whole(flag, value(), 0, 256);
    } else if (flag == "--worker") {
      o.workerOnly = true;
    } else if (flag == "--migrate") {
      o.migrateOnly = true;
    } else if (flag == "--http-threads") {
      o.httpThreads = whole(flag, value(), 1, 1024);
    } else if (flag == "--connections") {
      o.connections = whole(flag, value(), 1, 1024);
    } else if (flag == "--allow-origin") {
      o.api.allowedOrigins = origins(value());
    } else if (flag == "--work-dir") {
      o.workDir = value();
    } else if (flag == "--lease") {
      o.workers.leaseSeconds = positive(flag, value());
    } else if (flag == "--replay-cpu") {
      o.limits.cpuSeconds = positive(flag, value());
    } else if (flag == "--replay-wall") {
      o.limits.wallSeconds = positive(flag, value());
    } else if (flag == "--replay-memory") {
      // MiB to bytes: 2048 << 20 is 2147483648. The cast comes before the shift and drops a
      // fraction, so 1.5 counts as 1.
      o.limits.memoryBytes = static_cast<std::size_t>(positive(flag, value())) << 20;
    } else if (flag == "--rate-address") {
      o.api.perAddress = rate(flag, value());
    } else if (flag == "--rate-register") {
      o.api.registrations = rate(flag, value());
    } else if (flag == "--rate-submit") {
      o.api.submissions = rate(flag, value());
    } else if (flag == "--replay-one") {
      o.replayLog = value();
    } else if (flag == "--data-dir") {
      o.replayData = value();
    } else if (flag == "--result") {
      o.replayResult = value();
    } else if (flag == "--warm-pictures") {
      o.warmFolder = value();
    } else if (flag == "--help") {
      // Parsing goes on after --help, so an unknown flag behind it still throws.
      o.help = true;
    } else {
      throw ServerUsageError("unknown flag \"" + flag + "\"");
    }
  }
  // The replay and picture modes, like --help, are let through without a database URL; --migrate
  // and --worker still need one.
  const bool child = !o.replayLog.empty() || !o.warmFolder.empty();
  if (!o.replayLog.empty() && (o.replayData.empty() || o.replayResult.empty()))
    throw ServerUsageError("--replay-one wants --data-dir and --result");
  if (!child && !o.help && o.database.empty())
    throw ServerUsageError("--database (or VELMORA_DATABASE) is required");
  return o;
}

}  // namespace server
