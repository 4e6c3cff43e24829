// Where the game's shipped data files (data/) are found at run time, and where its per-user
// files go.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// The full path of `relative` (e.g. "data/cards.json"): under $VELMORA_ROOT when set, else in
/// the installed share folder beside the program (`<bin>/../share/velmora`), else, for a program
/// that sits in the build tree it was built in, in that build's source tree. Throws
/// std::runtime_error naming the file when it is in none of these places.
std::string assetPath(const std::string& relative);

/// The folders the game writes to.
struct UserFolders {
  std::string data;   ///< the profile (and what the player keeps, e.g. a shared picture)
  std::string cache;  ///< rebuildable files: drawn pictures, synthesized sounds
  std::string state;  ///< the log of the last runs
};

/// Reads an environment variable; null when unset.
using EnvLookup = std::function<const char*(const char*)>;
/// The account's home folder from the user database; empty when it has none.
using HomeLookup = std::function<std::string()>;
/// The home folder the user database gives the account running the program; empty for none.
std::string accountHome();

/// True when `path` is `folder` or lies inside it, with links resolved as far as they exist
/// (a link into the folder counts as inside it).
bool isInside(const std::string& path, const std::string& folder);

/// The folders for a data folder given on the command line (`dataOverride`, which then holds
/// the cache in `cache/` and the log itself, so nothing is written elsewhere), else the profile
/// in $XDG_DATA_HOME/Velmora/velmora (~/.local/share/Velmora/velmora, where SDL's per-user
/// folder has always put it), the cache in $XDG_CACHE_HOME/velmora (~/.cache/velmora) and the
/// log in $XDG_STATE_HOME/velmora (~/.local/state/velmora). A relative cache or state value is
/// ignored, as the XDG rules say. An unset or empty HOME is the account's home (`account`);
/// with neither, it throws std::runtime_error naming HOME. Creates nothing.
UserFolders userFolders(const std::string& dataOverride, const EnvLookup& env,
                        const HomeLookup& account = accountHome);

}  // namespace engine
