// Starting velmora-server as a child process and waiting until it listens: the server's tests
// and its load benchmark start it alike.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace server_test {

/// Starts `args` (the program first) with stdout into `out` and stderr into `err`.
pid_t startProgram(std::vector<std::string> args, const std::string& out, const std::string& err);

/// Waits up to `seconds` for the first line on `out` (a server says where it listens, a worker
/// that it verifies) and returns it; throws, with stderr's text, when the process ends first or
/// the time runs out.
std::string awaitFirstLine(pid_t pid, const std::string& out, const std::string& err,
                           double seconds);

/// The port of a first line "… listening on http://127.0.0.1:PORT".
int portOf(const std::string& line);

/// The whole file, "" when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace server_test
