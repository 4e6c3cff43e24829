// The program as a player or packager meets it: its version, its folders, an installed copy
// with the source tree out of reach, and caches that mend themselves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_fixture.h"
#include "velmora_version.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string binary() {
  const char* b = std::getenv("VELMORA_BINARY");
  return b ? b : "build/asan/velmora";
}

// A file that is missing or cannot be opened reads as an empty string, so the size checks on
// caches below also catch a cache that was never written.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Result {
  // The exit status, or -1 when the command did not end by exiting.
  int status;
  std::string out;  ///< stdout and stderr together
};

/// Runs `program args` from `dir` with `env` before it (e.g. "HOME=/x").
Result run(const TempDir& dir, const std::string& program, const std::string& args,
           const std::string& env = "") {
  const std::string outFile = dir.file("output.txt");
  // `env` stands before the program and may hold further `-u NAME` options as well as assignments,
  // options first. The paths go to the shell unquoted, so they must hold no spaces. stderr is
  // redirected after stdout so that both land in the file.
  const std::string cmd = "cd " + dir.str() + " && env -u VELMORA_ROOT " + env + " " + program +
                          " " + args + " >" + outFile + " 2>&1";
  const int status = std::system(cmd.c_str());
  // Each run in the same `dir` overwrites output.txt, so the text is read into the result before
  // another run can start.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(outFile)};
}

TEST(Install, VersionAndTheFoldersInHelp) {
  TempDir dir;
  const Result version = run(dir, binary(), "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("velmora ") + version::kText + "\n");

  const std::string home = dir.file("home");
  // With the three XDG variables unset, the folders have to be derived from HOME alone, which
  // makes the expected paths predictable on any machine.
  const Result help = run(dir, binary(), "--help",
                          "-u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME=" + home);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find(home + "/.local/share/Velmora/velmora/velmora.sqlite3"),
            std::string::npos)
      << help.out;
  EXPECT_NE(help.out.find(home + "/.cache/velmora/"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find(home + "/.local/state/velmora/velmora.log"), std::string::npos)
      << help.out;
  // The test only names this folder and never makes it, so its existence would be the program's
  // doing.
  EXPECT_FALSE(fs::exists(home)) << "--help creates no folder";

  const Result overridden = run(dir, binary(), "--data-dir /tmp/elsewhere --help");
  EXPECT_NE(overridden.out.find("/tmp/elsewhere/velmora.log"), std::string::npos) << overridden.out;
}

TEST(Install, AnInstalledCopyReadsTheDataBesideIt) {
  TempDir dir;
  // usr/bin/velmora with its data in usr/share/velmora, outside the build tree.
  const fs::path bin = dir.path() / "usr/bin", share = dir.path() / "usr/share/velmora/data";
  fs::create_directories(bin);
  fs::create_directories(share);
  fs::copy_file(binary(), bin / "velmora");
  fs::permissions(bin / "velmora", fs::perms::owner_all);
  for (const char* file :
       {"cards.json", "treasures.json", "pictures.json", "script.json", "ladder.json"}) {
    fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / file, share / file);
  }
  std::string cards = read(share / "cards.json");
  const std::string hero = "\"cardNameEng\": \"Hero\"";
  ASSERT_NE(cards.find(hero), std::string::npos);
  cards.replace(cards.find(hero), hero.size(), "\"cardNameEng\": \"InstalledHero\"");
  std::ofstream(share / "cards.json", std::ios::binary) << cards;

  const std::string program = (bin / "velmora").string();
  const Result listing = run(dir, program, "--lang en --list-cards");
  EXPECT_EQ(listing.status, 0) << listing.out;
  EXPECT_NE(listing.out.find("InstalledHero"), std::string::npos) << "the installed table is read";

  // Without its installed table it stops, rather than reading the source tree's.
  fs::remove(share / "cards.json");
  const Result missing = run(dir, program, "--lang en --list-cards");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("cannot find the game file \"data/cards.json\""), std::string::npos)
      << missing.out;
}

TEST(Install, CachesLiveInTheCacheFolderAndAreRebuiltWhenDamagedOrGone) {
  TempDir dir;
  const fs::path data = dir.path() / "data", cache = data / "cache";
  // What an earlier version left beside the profile.
  fs::create_directories(data / "audio");
  std::ofstream(data / "pictures.pic") << "old";
  std::ofstream(data / "audio" / "clip.pcm") << "old";

  // Drawn (a screenshot), so the title's backdrop is read from the cache.
  const std::string args = "--headless --frames 1 --data-dir " + data.string() + " --screenshot " +
                           (dir.path() / "shot.png").string();
  ASSERT_EQ(run(dir, binary(), args).status, 0);
  EXPECT_FALSE(fs::exists(data / "pictures.pic")) << "the old cache beside the profile is gone";
  EXPECT_FALSE(fs::exists(data / "audio"));
  // The title's own backdrop: a backdrop is read (and a damaged one rebuilt) when a screen first
  // shows it.
  const std::string atlas = read(cache / "pictures.pic"),
                    backdrop = read(cache / "bg.universe.pic");
  ASSERT_GT(atlas.size(), 1000u);
  ASSERT_GT(backdrop.size(), 1000u);
  EXPECT_NE(read(data / "velmora.log").find(std::string("Velmora ") + version::kText),
            std::string::npos);

  // Cut short, overwritten with noise, deleted.
  fs::resize_file(cache / "pictures.pic", atlas.size() / 2);
  std::string noise = backdrop;
  for (size_t i = 64; i < noise.size(); i += 97) noise[i] = static_cast<char>(noise[i] ^ 0x5a);
  std::ofstream(cache / "bg.universe.pic", std::ios::binary) << noise;
  fs::remove(cache / "bg.field2.pic");

  const Result again = run(dir, binary(), args);
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(read(cache / "pictures.pic"), atlas) << "rebuilt whole";
  EXPECT_EQ(read(cache / "bg.universe.pic"), backdrop);
  EXPECT_TRUE(fs::exists(data / "velmora.log.1")) << "the first run's log moved along";
  // One no screen has shown yet may be left for a later start; the screen that shows it
  // paints it again.
  const std::string shop = "--headless --frames 1 --scene ShopScene --data-dir " + data.string() +
                           " --screenshot " + (dir.path() / "shop.png").string();
  ASSERT_EQ(run(dir, binary(), shop).status, 0);
  EXPECT_TRUE(fs::exists(cache / "bg.field2.pic"));
}

}  // namespace
