/*
 * Checks where user files go: userFolders takes a data folder override and a lookup for
 * environment variables, and returns the data, cache and state folders. Each case in the table
 * supplies both inputs.
 */
#include "engine/paths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(UserFolders, FollowTheXdgVariablesAndADataFolderOverrideHoldsEverything) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string dataOverride;
    engine::UserFolders expected;
  };
  // Data gets two levels below its base and the others one: /d becomes /d/Velmora/velmora, /c
  // becomes /c/velmora. The override in the last case is used as it stands, with no level added to
  // it, and beats the XDG_CACHE_HOME set beside it.
  const Case cases[] = {
      {"defaults under the home",
       {{"HOME", "/home/p"}},
       "",
       {"/home/p/.local/share/Velmora/velmora", "/home/p/.cache/velmora",
        "/home/p/.local/state/velmora"}},
      {"XDG folders set",
       {{"HOME", "/home/p"},
        {"XDG_DATA_HOME", "/d"},
        {"XDG_CACHE_HOME", "/c"},
        {"XDG_STATE_HOME", "/s"}},
       "",
       {"/d/Velmora/velmora", "/c/velmora", "/s/velmora"}},
      {"relative cache and state values are ignored; empty ones too",
       {{"HOME", "/home/p"},
        {"XDG_DATA_HOME", ""},
        {"XDG_CACHE_HOME", "c"},
        {"XDG_STATE_HOME", "s"}},
       "",
       {"/home/p/.local/share/Velmora/velmora", "/home/p/.cache/velmora",
        "/home/p/.local/state/velmora"}},
      {"--data-dir keeps the cache and the log inside it",
       {{"HOME", "/home/p"}, {"XDG_CACHE_HOME", "/c"}},
       "/tmp/run",
       {"/tmp/run", "/tmp/run/cache", "/tmp/run"}},
  };
  for (const Case& c : cases) {
    // Like getenv, gives null for a variable that is not set. The pointer leads into the case's
    // own map, which outlives the call.
    const auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    const engine::UserFolders got = engine::userFolders(c.dataOverride, env);
    EXPECT_EQ(got.data, c.expected.data) << c.what;
    EXPECT_EQ(got.cache, c.expected.cache) << c.what;
    EXPECT_EQ(got.state, c.expected.state) << c.what;
  }
}

}  // namespace
