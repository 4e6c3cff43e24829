#include "engine/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

bool isInside(const std::string& path, const std::string& folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return false;
  const fs::path f = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec || f.empty()) return false;
  // A trailing separator leaves an empty last element; it names the same folder.
  auto fend = f.end();
  if (fend != f.begin() && std::prev(fend)->empty()) --fend;
  return std::mismatch(f.begin(), fend, p.begin(), p.end()).first == fend;
}

std::string accountHome() {
  // getpwuid_r with a buffer of the size the system suggests (its result points into it).
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir)
    return {};
  return found->pw_dir;
}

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

UserFolders userFolders(const std::string& dataOverride, const EnvLookup& env,
                        const HomeLookup& account) {
  if (!dataOverride.empty()) {
    return {dataOverride, (fs::path(dataOverride) / "cache").string(), dataOverride};
  }
  // Without a home the folders would fall to the working folder, and a start from another
  // folder would find a fresh profile.
  auto home = [&]() -> fs::path {
    if (const char* value = env("HOME"); value && *value) return value;
    const std::string fromAccount = account ? account() : std::string();
    if (!fromAccount.empty()) return fromAccount;
    throw std::runtime_error(
        "HOME is not set and the account has no home folder, so there is no place for the "
        "profile: set HOME or give --data-dir");
  };
  auto xdg = [&](const char* variable, const fs::path& fallback, bool relativeAllowed) {
    const char* value = env(variable);
    const bool usable = value && *value && (relativeAllowed || fs::path(value).is_absolute());
    return usable ? fs::path(value) : home() / fallback;
  };
  // The profile's folder takes the value as SDL_GetPrefPath did, so it does not move.
  const fs::path data = xdg("XDG_DATA_HOME", ".local/share", true) / "Velmora" / "velmora";
  return {data.string(), (xdg("XDG_CACHE_HOME", ".cache", false) / "velmora").string(),
          (xdg("XDG_STATE_HOME", ".local/state", false) / "velmora").string()};
}

}  // namespace engine
