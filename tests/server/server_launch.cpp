/*
 * Forks and executes a program with its output sent to files, and learns from those files when it
 * is ready. awaitFirstLine has to be given the paths that startProgram got, and its result is what
 * portOf reads for a server.
 */
#include "server_launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace server_test {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

pid_t startProgram(std::vector<std::string> args, const std::string& out, const std::string& err) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; awaitFirstLine then sees the child end and throws.
    _exit(127);
  }
  if (pid < 0) throw std::runtime_error("cannot start " + args.front());
  return pid;
}

std::string awaitFirstLine(pid_t pid, const std::string& out, const std::string& err,
                           double seconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = readFile(out);
    // A line counts only once its newline is there, so a half-written address is not returned.
    if (const auto end = text.find('\n'); end != std::string::npos) return text.substr(0, end);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      throw std::runtime_error("velmora-server ended at start: " + readFile(err));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  throw std::runtime_error("velmora-server did not start: " + readFile(err));
}

int portOf(const std::string& line) { return std::stoi(line.substr(line.rfind(':') + 1)); }

}  // namespace server_test
