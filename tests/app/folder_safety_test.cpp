// No file the program is handed on its command line can destroy the player's profile: a record
// target among the game's own files is refused before anything opens, a replay never writes
// the folder it is pointed at, a watch only clears a folder of its own making, a link in the
// cache is never followed, a refused start leaves the running game's log alone, and a missing
// HOME does not move the profile into the working folder. Each case is a real run of the
// program, with its exit status and message.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/history_table.h"
#include "core/run_history.h"
#include "core/save_data.h"
#include "engine/folder_lock.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/store.h"
#include "play/action_log.h"
#include "support/game_fixture.h"
#include "support/game_pictures.h"
#include "support/run_shell.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

using Outcome = testing_support::ShellOutcome;
using testing_support::runShell;

// A file that is missing or cannot be opened reads as an empty string, so callers that must tell
// absent from empty ask fs::exists as well. Binary mode keeps the comparison byte for byte.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The player's folder with a profile worth keeping, and a folder outside the game.
struct Folders {
  TempDir data;
  TempDir outside;
  // d() and o() give the paths that substituted() puts in place of @D and @O.
  std::string d() const { return data.str(); }
  std::string o() const { return outside.str(); }
};

/// 4,321 rubies, 77 plays and a lost run's row kept for its retry.
void makeProfile(const Folders& f) {
  testing_support::copyGamePictures(f.data.path());
  // The store object is local, so it is gone before the program under test starts on the same
  // file.
  engine::SqliteStore store(f.data.file("velmora.sqlite3"));
  SaveData profile(store);
  profile.init();
  profile.addRuby(4321);
  for (int i = 0; i < 77; ++i) profile.incPlayCount();
  HistoryRow lost;
  lost.result = static_cast<int>(RunResult::Lost);
  lost.stage = 7;
  // The append runs first and its result names the row to keep. This single row is the "rows 1" of
  // kKept.
  run_history::keepRowForRetry(store, HistoryTable(store).append(lost));
}

/// What must survive every case: the profile's numbers and its one row.
std::string profileOf(const Folders& f) {
  // Opens the store anew on each call, so it reads what the program left on disk and not values
  // remembered from makeProfile.
  engine::SqliteStore store(f.data.file("velmora.sqlite3"));
  SaveData profile(store);
  return "rubies " + std::to_string(profile.getRuby()) + " plays " +
         std::to_string(profile.getPlayCount()) + " rows " +
         std::to_string(HistoryTable(store).newestFirst().size());
}
// Must agree with the numbers in makeProfile; change both together. Had the other player's log
// been written over this profile, the text would begin "rubies 57 plays 1" instead.
constexpr const char* kKept = "rubies 4321 plays 77 rows 1";

/// A log of another player's session (57 rubies, one play) from the title.
std::string otherPlayersLog() {
  // Held in memory, so building this log touches no folder. The 57 rubies differ from the 4321 of
  // makeProfile, which lets a case tell from the output whose profile was played.
  engine::MemoryStore store;
  SaveData profile(store);
  profile.init();
  profile.addRuby(57);
  profile.incPlayCount();
  play::ActionLog log;
  log.lang = "en";
  log.date = 20261224;
  log.seed = 5;
  // Taken after the last change to the profile, since the log carries the saved text as it stands
  // at this moment.
  log.profile = store.getString(SaveData::kKeySaveData);
  return play::writeLog(log);
}

/// The same log, begun as a run whose state its last header line damages.
std::string logWithADamagedRun() {
  std::string text = otherPlayersLog();
  // Goes through readLog and back so that only the start and the run's state differ from a log
  // that plays; the refusal can then come only from those.
  play::ActionLog log = play::readLog(text, "other");
  log.begins = play::LogStart::Run;
  log.run.state = "12 80 not a run";
  return play::writeLog(log);
}

// Makes the missing parent folders first, because opening a stream does not. The temporary stream
// closes at the end of its statement, so the text is on disk before the program runs.
void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

/// The replays' folders left in the data folder's cache.
int replayFolders(const Folders& f) {
  std::error_code ec;
  int count = 0;
  // With the error code, a missing watch folder gives an empty iteration and a count of 0 instead
  // of an exception. rfind from position 0 matches only at the start of a name: "replay-1" counts,
  // "old-replay-1" does not.
  for (const auto& entry : fs::directory_iterator(f.data.path() / "cache" / "watch", ec))
    count += entry.path().filename().string().rfind("replay-", 0) == 0;
  return count;
}

// The tables fill this by position, so the order of the fields matters. A case may leave out the
// trailing ones: an empty function is not called and an empty guarded path is not checked.
struct Case {
  const char* what;
  /// `{}` stands for the program; @D and @O for the two folders.
  std::string command;
  // A status of 2 also makes runCases demand the usage text in the output.
  int status;
  const char* expected;  ///< a part of the output
  // arrange runs after makeProfile and before the guarded file is noted, so it may create or link
  // that file. check runs after the profile is compared, while both folders still exist.
  std::function<void(const Folders&)> arrange = {};
  std::function<void(const Folders&)> check = {};
  /// A file the run must leave as it found it (absent stays absent).
  std::string guarded = {};
};

std::string substituted(std::string text, const Folders& f) {
  for (const auto& [name, value] :
       {std::pair<std::string, std::string>{"@D", f.d()}, {"@O", f.o()}}) {
    // The search goes on behind the inserted path, so inserted text is not scanned again for the
    // same name. With "/tmp/a" for @D, "@D/velmora.log" becomes "/tmp/a/velmora.log" and the next
    // search starts at its second slash.
    for (size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + value.size()))
      text.replace(at, name.size(), value);
  }
  return text;
}

// Runs each case in the same order: profile, arrange, note of the guarded file, program, status
// and output, profile again, check, guarded file. Moving the note behind the run would compare the
// file with itself.
void runCases(const std::vector<Case>& cases) {
  const bool previous = engine::setLogToStderr(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New folders for each case, so nothing one case leaves behind can make another pass or fail.
    Folders f;
    makeProfile(f);
    if (c.arrange) c.arrange(f);
    const std::string guarded = substituted(c.guarded, f);
    std::error_code ec;
    const bool guardedExists = !guarded.empty() && fs::exists(guarded, ec);
    const std::string guardedText = guardedExists ? readAll(guarded) : "";
    std::string command = substituted(c.command, f);
    // Replaces each {} in the command, as one case starts the program three times. The search
    // resumes at the start of the inserted path, so it ends only because that path holds no {}
    // itself.
    for (size_t at = command.find("{}"); at != std::string::npos; at = command.find("{}", at))
      command.replace(at, 2, VELMORA_BINARY_PATH);
    const Outcome out = runShell(command);
    EXPECT_EQ(out.status, c.status) << command << "\n" << out.output;
    EXPECT_NE(out.output.find(c.expected), std::string::npos) << command << "\n" << out.output;
    if (c.status == 2) {
      EXPECT_NE(out.output.find("usage: velmora"), std::string::npos) << out.output;
    }
    // Compared in every case, those that end with status 0 included: a successful run must not
    // change the profile either.
    EXPECT_EQ(profileOf(f), kKept) << command << "\n" << out.output;
    if (c.check) c.check(f);
    if (!guarded.empty()) {
      // Catches both directions: a file that was there and vanished, and one that was absent and
      // got created. The contents are compared only when there were any to begin with.
      EXPECT_EQ(fs::exists(guarded, ec), guardedExists) << guarded;
      if (guardedExists) {
        EXPECT_EQ(readAll(guarded), guardedText) << guarded;
      }
    }
  }
  engine::setLogToStderr(previous);
}

TEST(FolderSafety, ARecordTargetAmongTheGamesFilesIsRefusedBeforeAnythingOpens) {
  // Ends with the option, so that each target appended to it is the last word of the command; the
  // loop that fills guarded depends on this.
  const std::string start = "{} --headless --frames 1 --data-dir @D --record ";
  const char* refused = "--record cannot write";
  std::vector<Case> cases = {
      {"the store", start + "@D/velmora.sqlite3", 2, refused},
      {"its journal", start + "@D/velmora.sqlite3-wal", 2, refused},
      {"its shared memory", start + "@D/velmora.sqlite3-shm", 2, refused},
      {"the lock", start + "@D/velmora.lock", 2, refused},
      {"the log", start + "@D/velmora.log", 2, refused},
      {"a file in the cache", start + "@D/cache/pictures.pic", 2, refused},
      {"any other file of the folder", start + "@D/notes/run.log", 2, refused},
      {"a path round about", start + "@D/cache/.././velmora.sqlite3", 2, refused},
      {"a link to the store", start + "@O/link.log", 2, refused,
       [](const Folders& f) {
         // The link's own path lies outside the data folder and only its target is inside, so a
         // comparison of the spelled path alone would let it through.
         fs::create_symlink(f.data.path() / "velmora.sqlite3", f.outside.path() / "link.log");
       }},
      // Without --data-dir the per-user folders count, the log's too.
      {"the per-user store",
       "HOME=@O XDG_DATA_HOME= XDG_CACHE_HOME= XDG_STATE_HOME= {} --headless --frames 1 "
       "--record @O/.local/share/Velmora/velmora/velmora.sqlite3",
       2, refused},
      {"the per-user log",
       "HOME=@O XDG_DATA_HOME= XDG_CACHE_HOME= XDG_STATE_HOME= {} --headless --frames 1 "
       "--record @O/.local/state/velmora/velmora.log",
       2, refused},
      {"a file elsewhere is written",
       start + "@O/run.log",
       0,
       "data in",
       {},
       [](const Folders& f) {
         // rfind from 0 returns 0 only if the file starts with this word, so an empty or missing
         // record fails here.
         EXPECT_EQ(readAll(f.outside.path() / "run.log").rfind("velmora-actions", 0), 0u);
       }},
  };
  // A refused target is left as it was, made or not.
  for (Case& c : cases) {
    // Takes the text behind the last space, for example "@D/velmora.lock", which runCases later
    // substitutes like the command. Targets must therefore hold no spaces. The status 0 case is
    // left out because its file is meant to appear.
    if (c.status == 2) c.guarded = c.command.substr(c.command.rfind(' ') + 1);
  }
  runCases(cases);
}

TEST(FolderSafety, AReplayNeverWritesTheFolderItIsPointedAt) {
  // Held from a case's start to its checks: the folder's own game is running.
  static std::unique_ptr<engine::FolderLock> running;
  const std::string other = "@O/other.log";
  // Returns an arrange function that owns a copy of the text, so the log is built once, when the
  // table is made.
  auto withLog = [](const std::string& text) {
    return [text](const Folders& f) { write(f.outside.path() / "other.log", text); };
  };
  auto noReplayLeft = [](const Folders& f) { EXPECT_EQ(replayFolders(f), 0); };
  runCases({
      {"another player's log plays in a copy", "{} --headless --replay " + other + " --data-dir @D",
       0, "\"ruby\":57", withLog(otherPlayersLog()), noReplayLeft},
      {"a log refused in its header writes nothing",
       "{} --headless --replay " + other + " --data-dir @D", 1, "the run's state cannot be read",
       withLog(logWithADamagedRun()),
       [](const Folders& f) {
         std::error_code ec;
         // Stricter than noReplayLeft: a log refused in its header must not even cause the watch
         // folder to be made, while one refused among its actions may leave that folder, but empty
         // of replays.
         EXPECT_FALSE(fs::exists(f.data.path() / "cache" / "watch", ec)) << "nothing was made";
       }},
      {"a log refused among its actions writes nothing",
       "{} --headless --replay " + other + " --data-dir @D", 1, "unknown action",
       withLog(otherPlayersLog() + "40 Fly away\n"), noReplayLeft},
      {"a replay beside the running game keeps to its copy",
       "{} --headless --replay " + other + " --data-dir @D", 0, "\"ruby\":57",
       [withLog](const Folders& f) {
         withLog(otherPlayersLog())(f);
         write(f.data.path() / "velmora.log", "the running game's log\n");
         // The lock is held by the test's own process, so the program, a separate process, meets a
         // folder already in use.
         running = std::make_unique<engine::FolderLock>(f.d());
       },
       [](const Folders& f) {
         EXPECT_EQ(readAll(f.data.path() / "velmora.log"), "the running game's log\n");
         // Looks for a log moved aside under this name, which would mean the replay had started a
         // log in the running game's folder.
         EXPECT_FALSE(fs::exists(f.data.path() / "velmora.log.1"));
         // Let go before the case's folder is removed, and so that no later case finds a lock
         // still held.
         running.reset();
       }},
  });
}

TEST(FolderSafety, ARefusedStartLeavesTheRunningGamesLog) {
  static std::unique_ptr<engine::FolderLock> running;
  const std::string start = "{} --headless --frames 1 --data-dir @D";
  // Three starts in one command, so a log moved aside or appended to by repeated refusals would
  // show. The shell reports the last start's status, and the expected message need appear only
  // once.
  runCases({{"three starts on a running game's folder", start + "; " + start + "; " + start, 1,
             "is already running",
             [](const Folders& f) {
               write(f.data.path() / "velmora.log", "the running game's log\n");
               running = std::make_unique<engine::FolderLock>(f.d());
             },
             [](const Folders& f) {
               EXPECT_EQ(readAll(f.data.path() / "velmora.log"), "the running game's log\n");
               EXPECT_FALSE(fs::exists(f.data.path() / "velmora.log.1"));
               running.reset();
             }}});
}

TEST(FolderSafety, AWatchClearsOnlyItsOwnFolderAndNoLinkIsFollowed) {
  auto photoIn = [](const fs::path& folder) {
    write(folder / "photo.jpg", "a photo");
    // A log that would play, so a refusal must come from where the folder lies and not from what
    // is in it.
    write(folder / "run.log", otherPlayersLog());
  };
  auto photoKept = [](const fs::path& folder) {
    EXPECT_EQ(readAll(folder / "photo.jpg"), "a photo") << folder;
    // No lock file may appear, which shows that the program did not take the folder as its own
    // even for a moment that left the photo whole.
    EXPECT_FALSE(fs::exists(folder / engine::FolderLock::kFileName)) << folder;
  };
  const char* refused = "--watch takes a log in a folder the history's watch made";
  runCases({
      {"a watch folder outside the cache",
       "{} --headless --frames 5 --data-dir @D --watch @O/cache/watch/watch-x/run.log", 2, refused,
       [&](const Folders& f) { photoIn(f.outside.path() / "cache/watch/watch-x"); },
       [&](const Folders& f) { photoKept(f.outside.path() / "cache/watch/watch-x"); }},
      {"the same without --data-dir",
       "HOME=@D XDG_DATA_HOME= XDG_CACHE_HOME= XDG_STATE_HOME= {} --headless --frames 5 --watch "
       "@O/cache/watch/watch-x/run.log",
       2, refused, [&](const Folders& f) { photoIn(f.outside.path() / "cache/watch/watch-x"); },
       [&](const Folders& f) { photoKept(f.outside.path() / "cache/watch/watch-x"); }},
      {"a watch folder that is a link out of the cache",
       "{} --headless --frames 5 --data-dir @D --watch @D/cache/watch/watch-x/run.log", 2, refused,
       [&](const Folders& f) {
         photoIn(f.outside.path() / "target");
         // The parent must exist first, since making a link does not create it. The path given to
         // --watch then reads as inside the cache but leads to the folder outside.
         fs::create_directories(f.data.path() / "cache/watch");
         fs::create_directory_symlink(f.outside.path() / "target",
                                      f.data.path() / "cache/watch/watch-x");
       },
       [&](const Folders& f) { photoKept(f.outside.path() / "target"); }},
      {"a link left in the watch folder is removed, its target untouched",
       "{} --headless --frames 1 --data-dir @D", 0, "data in",
       [&](const Folders& f) {
         photoIn(f.outside.path() / "victim");
         fs::create_directories(f.data.path() / "cache/watch");
         fs::create_directory_symlink(f.outside.path() / "victim",
                                      f.data.path() / "cache/watch/watch-old");
       },
       [&](const Folders& f) {
         photoKept(f.outside.path() / "victim");
         // symlink_status looks at the link itself. A plain exists on the path would follow the
         // link to the victim folder, which is supposed to remain.
         EXPECT_FALSE(fs::exists(fs::symlink_status(f.data.path() / "cache/watch/watch-old")));
       }},
      {"a link in place of the watch folder is removed, its target untouched",
       "{} --headless --frames 1 --data-dir @D", 0, "data in",
       [&](const Folders& f) {
         fs::create_directories(f.outside.path() / "elsewhere/watch-old");
         write(f.outside.path() / "elsewhere/photo.jpg", "a photo");
         fs::create_directories(f.data.path() / "cache");
         fs::create_directory_symlink(f.outside.path() / "elsewhere",
                                      f.data.path() / "cache/watch");
       },
       [&](const Folders& f) {
         photoKept(f.outside.path() / "elsewhere");
         // Named like a leftover watch folder on purpose: clearing through the link would have
         // removed it, even if the photo beside it stayed.
         EXPECT_TRUE(fs::exists(f.outside.path() / "elsewhere/watch-old"));
         // Holds both when nothing is at this path any more and when a real folder has taken the
         // link's place.
         EXPECT_FALSE(fs::is_symlink(f.data.path() / "cache/watch"));
       }},
      {"the watch's own folder plays and goes",
       "{} --headless --frames 5 --data-dir @D --watch @D/cache/watch/watch-ok/run.log", 0,
       "data in", [&](const Folders& f) { photoIn(f.data.path() / "cache/watch/watch-ok"); },
       [](const Folders& f) { EXPECT_FALSE(fs::exists(f.data.path() / "cache/watch/watch-ok")); }},
  });
}

TEST(FolderSafety, AMissingHomeIsTheAccountsHome) {
  const std::string profile =
      engine::accountHome() + "/.local/share/Velmora/velmora/velmora.sqlite3";
  const std::string cache = engine::accountHome() + "/.cache/velmora/";
  // Emptied so that the folders can come only from the home folder, whatever the environment of
  // the test run has set.
  const std::string clear = "XDG_DATA_HOME= XDG_CACHE_HOME= XDG_STATE_HOME= ";
  // Covers HOME unset and HOME set to nothing, which must lead to the same paths.
  for (const std::string home : {"env -u HOME ", "HOME= "}) {
    SCOPED_TRACE(home);
    TempDir working;
    // Starts the program in an empty folder of its own, so a profile path relative to the working
    // folder would differ from the expected one.
    std::string command = "cd " + working.str() + " && ";
    command += home;
    command += clear;
    // The help text prints the folders in use, so the paths can be checked without a game being
    // played on the account's real profile.
    command += VELMORA_BINARY_PATH " --help";
    const Outcome out = runShell(command);
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_NE(out.output.find("profile  " + profile), std::string::npos) << out.output;
    EXPECT_NE(out.output.find("cache    " + cache), std::string::npos) << out.output;
  }
}

}  // namespace
