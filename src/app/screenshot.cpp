#include "app/screenshot.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/platform/png.h"

namespace app {
namespace {

std::string reason(int error) { return std::generic_category().message(error); }

// The PNG encoder does not report a write that fails when the file is closed (a full disk), so
// the picture is encoded into a private file first and its bytes copied with every step checked.
std::vector<char> encodePng(const engine::Bitmap& frame, const std::string& path) {
  std::string scratch = (std::filesystem::temp_directory_path() / "velmora-shot-XXXXXX.png");
  int fd = mkstemps(scratch.data(), 4);
  if (fd < 0) {
    throw std::runtime_error("cannot write the screenshot \"" + path +
                             "\": no scratch file: " + reason(errno));
  }
  close(fd);
  struct Remove {
    const std::string& file;
    ~Remove() { std::remove(file.c_str()); }
  } remove{scratch};
  try {
    engine::platform::savePng(frame, scratch);
  } catch (const std::exception& e) {
    throw std::runtime_error("cannot write the screenshot \"" + path + "\": " + e.what());
  }
  std::ifstream in(scratch, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || bytes.empty()) {
    throw std::runtime_error("cannot write the screenshot \"" + path +
                             "\": the encoded picture could not be read back");
  }
  return bytes;
}

}  // namespace

void writeScreenshot(const engine::Bitmap& frame, const std::string& path) {
  const std::vector<char> bytes = encodePng(frame, path);
  auto fail = [&](int error) {
    throw std::runtime_error("cannot write the screenshot \"" + path + "\": " + reason(error));
  };
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) fail(errno);
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  const int writeError = errno;
  // Closing flushes what is left, so a full disk may only show here.
  if (std::fclose(out) != 0) fail(errno);
  if (!written) fail(writeError);
}

}  // namespace app
