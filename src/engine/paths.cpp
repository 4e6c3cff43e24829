#include "engine/paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// True when `path` is `folder` or inside it.
bool isInside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path f = fs::weakly_canonical(folder, ec);
  if (ec || f.empty()) return false;
  auto [fend, pend] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return fend == f.end();
}

}  // namespace

std::string assetPath(const std::string& relative) {
  std::vector<fs::path> roots;
  if (const char* root = std::getenv("VELMORA_ROOT"); root && *root) roots.emplace_back(root);
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    roots.push_back(exe.parent_path().parent_path() / "share" / "velmora");
#if defined(VELMORA_SOURCE_DIR) && defined(VELMORA_BUILD_DIR)
    // Only a program still in its build tree reads the source tree: an installed or copied one
    // must not depend on it being there.
    if (isInside(exe, VELMORA_BUILD_DIR)) roots.emplace_back(VELMORA_SOURCE_DIR);
#endif
  }
  for (const auto& root : roots) {
    fs::path candidate = root / relative;
    if (fs::exists(candidate, ec)) return candidate.string();
  }
  throw std::runtime_error("cannot find the game file \"" + relative +
                           "\" (set VELMORA_ROOT to the game's folder)");
}

UserFolders userFolders(const std::string& dataOverride, const EnvLookup& env) {
  if (!dataOverride.empty()) {
    return {dataOverride, (fs::path(dataOverride) / "cache").string(), dataOverride};
  }
  const char* homeValue = env("HOME");
  const fs::path home = homeValue && *homeValue ? fs::path(homeValue) : fs::path(".");
  auto xdg = [&](const char* variable, const fs::path& fallback, bool relativeAllowed) {
    const char* value = env(variable);
    const bool usable = value && *value && (relativeAllowed || fs::path(value).is_absolute());
    return usable ? fs::path(value) : home / fallback;
  };
  // The profile's folder takes the value as SDL_GetPrefPath did, so it does not move.
  const fs::path data = xdg("XDG_DATA_HOME", ".local/share", true) / "Velmora" / "velmora";
  return {data.string(), (xdg("XDG_CACHE_HOME", ".cache", false) / "velmora").string(),
          (xdg("XDG_STATE_HOME", ".local/state", false) / "velmora").string()};
}

}  // namespace engine
