/*
 * Checks where the engine puts its data, cache and state folders, and how it decides that a path
 * lies inside a folder. The environment and the account's home reach userFolders as callables, so
 * a table row supplies its own values instead of changing the process's variables. The first table
 * fixes the three paths for a known home; the second fixes where that home comes from and when it
 * is refused.
 */
#include "engine/paths.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

TEST(UserFolders, FollowTheXdgVariablesAndADataFolderOverrideHoldsEverything) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string dataOverride;
    engine::UserFolders expected;
  };
  // The data path alone has the extra Velmora level. In the third row "c" and "s" are relative and
  // the data value is empty, so all three fall back under /home/p. In the last row the override
  // wins over XDG_CACHE_HOME=/c.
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
    // Null means unset and an empty string means set to nothing, as with getenv. The pointer
    // belongs to the table's string, which outlives the call.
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

TEST(UserFolders, AMissingHomeIsTheAccountsOrRefusedNamingTheVariable) {
  struct Case {
    const char* what;
    const char* home;  ///< null: unset
    std::string account;
    std::string expectedHome;  ///< empty: refused
  };
  const Case cases[] = {
      {"HOME unset", nullptr, "/home/acct", "/home/acct"},
      {"HOME empty", "", "/home/acct", "/home/acct"},
      {"HOME set wins", "/home/p", "/home/acct", "/home/p"},
      {"no home at all", "", "", ""},
  };
  for (const Case& c : cases) {
    const auto env = [&](const char* name) -> const char* {
      return std::string(name) == "HOME" ? c.home : nullptr;
    };
    const auto account = [&] { return c.account; };
    if (c.expectedHome.empty()) {
      // A call that returns reaches ADD_FAILURE, so the row passes only by throwing an error that
      // names HOME.
      try {
        engine::userFolders("", env, account);
        ADD_FAILURE() << c.what << ": accepted";
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("HOME is not set"), std::string::npos) << e.what();
      }
      // A data folder given on the command line needs no home.
      EXPECT_EQ(engine::userFolders("/tmp/run", env, account).cache, "/tmp/run/cache");
      continue;
    }
    const engine::UserFolders got = engine::userFolders("", env, account);
    EXPECT_EQ(got.data, c.expectedHome + "/.local/share/Velmora/velmora") << c.what;
    EXPECT_EQ(got.cache, c.expectedHome + "/.cache/velmora") << c.what;
    EXPECT_EQ(got.state, c.expectedHome + "/.local/state/velmora") << c.what;
  }
  // The real lookup finds the account running the tests.
  EXPECT_FALSE(engine::accountHome().empty());
}

TEST(InsideFolder, ComparesWholeNamesAndFollowsLinks) {
  EXPECT_TRUE(engine::isInside("/tmp/a/b/velmora.sqlite3", "/tmp/a"));
  EXPECT_TRUE(engine::isInside("/tmp/a/./b/../c", "/tmp/a/"));
  EXPECT_TRUE(engine::isInside("/tmp/a", "/tmp/a"));
  // Shares its first letters with /tmp/a, but ab is another folder name.
  EXPECT_FALSE(engine::isInside("/tmp/ab/x", "/tmp/a"));
  // The .. is resolved before comparing, which leaves /tmp/x.
  EXPECT_FALSE(engine::isInside("/tmp/a/../x", "/tmp/a"));
}

}  // namespace
