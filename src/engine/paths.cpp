#include "engine/paths.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

std::string assetPath(const std::string& relative) {
  std::vector<fs::path> roots;
  if (const char* root = std::getenv("VELMORA_ROOT"); root && *root) roots.emplace_back(root);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
      roots.push_back(p);
    }
  }
#ifdef VELMORA_SOURCE_DIR
  roots.emplace_back(VELMORA_SOURCE_DIR);
#endif
  for (const auto& root : roots) {
    fs::path candidate = root / relative;
    if (fs::exists(candidate, ec)) return candidate.string();
  }
  throw std::runtime_error("cannot find the game file \"" + relative +
                           "\" (set VELMORA_ROOT to the game's folder)");
}

}  // namespace engine
