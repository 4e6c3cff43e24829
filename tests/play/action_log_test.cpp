// The text of actions and of the action log: what is written reads back the same, and a damaged
// or foreign log is refused with the line that is wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/run_history.h"
#include "play/action_log.h"
#include "support/game_fixture.h"

namespace {

using namespace play;

/// One value of every kind, with arguments that are not their defaults.
std::vector<Action> everyKind() {
  // The order follows the alternatives of the Action variant, because EveryKindReadsBackAsWritten
  // compares each element's index() with its position here. A new kind of action needs an entry at
  // the matching place, with arguments that differ from the defaults, or a lost argument would go
  // unnoticed.
  return {PlayCard{2, -1.25f, 3.1f},
          OpenDeck{},
          CloseDeck{},
          OpenTreasures{},
          CloseTreasures{},
          TakeReward{1},
          SkipReward{},
          ToggleSuspend{},
          BuyOffer{7},
          UpgradeCard{12},
          DeleteCard{3},
          LeaveShop{},
          ContinueAfterAdvert{},
          DoubleRubies{},
          Restart{},
          BackToTitle{},
          CloseAdvert{},
          OpenModes{},
          CloseModes{},
          ChooseMode{SaveData::Mode::HardNoPower},
          ResumeRun{},
          AdvanceTalk{},
          AnswerTalk{1},
          FinishEnding{},
          BuyRelease{9, 5},
          PauseBattle{},
          ResumeBattle{},
          Press{"Mode Hard, no power/Start"}};
}

TEST(ActionText, EveryKindReadsBackAsWritten) {
  const auto all = everyKind();
  // A kind added to the variant but not to everyKind() stops the test here, so the loop cannot
  // pass with that kind unchecked.
  ASSERT_EQ(all.size(), std::variant_size_v<Action>);
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(all[i].index(), i) << "the list follows the variant";
    const std::string text = toText(all[i]);
    std::string error;
    const auto back = parseAction(text, &error);
    // This asserts rather than expects because the next line dereferences the optional.
    ASSERT_TRUE(back) << text << ": " << error;
    EXPECT_EQ(*back, all[i]) << text;
  }
  // A float that has no short decimal form survives too.
  const Action odd = PlayCard{0, 0.1f + 0.2f, -1e-7f};
  // Equality here is exact, so toText has to write enough digits for each float to come back as
  // the same value, small negative ones included. The call also leaves out the error pointer,
  // which parseAction accepts.
  EXPECT_EQ(parseAction(toText(odd)), odd);
}

TEST(ActionText, RefusesWhatItCannotRead) {
  // The rows go from an unknown or absent name, through wrong argument counts, to arguments that
  // do not parse or are out of range. A count message gives both numbers and a matching noun:
  // TakeReward takes "1 argument", SkipReward "0 arguments". The word nan is refused as a
  // coordinate although number parsers commonly accept it.
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"Fly", "unknown action \"Fly\""},
      {"", "no action"},
      {"TakeReward", "TakeReward takes 1 argument, not 0"},
      {"TakeReward 1 2", "TakeReward takes 1 argument, not 2"},
      {"TakeReward -1", "\"-1\" is not an index"},
      {"TakeReward one", "\"one\" is not an index"},
      {"PlayCard 0 1.5 north", "the point must be two numbers"},
      {"PlayCard 0 nan 1", "the point must be two numbers"},
      {"ChooseMode Easy", "unknown mode \"Easy\""},
      {"AnswerTalk 2", "the answer is 0 or 1"},
      {"SkipReward now", "SkipReward takes 0 arguments, not 1"},
      {"Press", "Press takes the button's path"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseAction(c.line, &error)) << c.line;
    // The reason may stand anywhere in the message, so wording around it can change without
    // breaking the table.
    EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
  }
}

// Several tests depend on the exact shape of this log. ADamagedLogIsRefusedNamingItsLine addresses
// its written form by line number, so adding an entry, or a field with a line of its own, shifts
// the rows of that table.
ActionLog sampleLog() {
  ActionLog log;
  // This is 2^64 - 1, the largest unsigned 64-bit value; a reader that went through a signed
  // integer or a double would not give it back.
  log.seed = 18446744073709551615ull;
  log.date = 20261224;
  log.scene = "TitleScene";
  log.lang = "ja";
  log.profile = R"({"ruby":12,"playCount":3})";
  log.continued = true;
  log.storeInts = {{"HINT_SEEN_FLYER", 1}, {"HINT_SEEN_CHEST", 0}};
  log.begins = LogStart::Resume;
  log.generator = "5489 17 3 0";
  // The fifth value is the seconds played: 0.1 + 0.2 is 0.30000000000000004 as a double, so
  // rounding in the text would show. The last value contains newlines, yet must not spill over
  // into extra lines of the log.
  log.run = {18446744073709551615ull,
             true,
             false,
             true,
             0.1 + 0.2,
             "6 80 41 230 1 0 0 2 1 0 0 1 0\nDog1 Cat2\n"};
  log.timeScale = 0.5f;
  log.gameSpeed = 1.5f;
  log.frames = 5400;
  // Frames may repeat but not go back: the second and third entries share frame 9 and keep their
  // order. The damaged-log table changes the third to frame 8 and expects a refusal.
  log.entries = {{5, OpenModes{}},
                 {9, ChooseMode{SaveData::Mode::Hard}},
                 {9, AdvanceTalk{}, true},
                 {400, PlayCard{1, 0.5f, -2.75f}}};
  return log;
}

// The fields are compared one by one, so a failure names the field that was lost. A new field of
// ActionLog needs its own line here.
TEST(ActionLogText, ALogReadsBackWhole) {
  const ActionLog log = sampleLog();
  const ActionLog back = readLog(writeLog(log), "run.log");
  EXPECT_EQ(back.seed, log.seed);
  EXPECT_EQ(back.date, log.date);
  EXPECT_EQ(back.scene, log.scene);
  EXPECT_EQ(back.lang, log.lang);
  EXPECT_EQ(back.profile, log.profile);
  EXPECT_EQ(back.continued, log.continued);
  EXPECT_EQ(back.boughtNothing, log.boughtNothing);
  EXPECT_EQ(back.storeInts, log.storeInts);
  EXPECT_EQ(back.begins, log.begins);
  EXPECT_EQ(back.generator, log.generator);
  EXPECT_EQ(back.run, log.run) << "a run state of several lines, a time that is no short decimal";
  EXPECT_EQ(back.timeScale, log.timeScale);
  EXPECT_EQ(back.gameSpeed, log.gameSpeed);
  EXPECT_EQ(back.frames, log.frames);
  EXPECT_EQ(back.entries, log.entries);
  EXPECT_EQ(readLogHeader(writeLog(log), "run.log").run, log.run);
  // readLogHeader gives the fields above the actions, such as the run, and leaves the entries
  // empty even when the text has some.
  EXPECT_TRUE(readLogHeader(writeLog(log), "run.log").entries.empty());
  // Windows line ends and blank lines between actions are harmless.
  std::string text = writeLog(log);
  std::string crlf;
  // Each newline becomes two CRLF pairs, so a blank line follows every line of the text, those of
  // the header included.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n\r\n") : std::string(1, c);
  EXPECT_EQ(readLog(crlf, "run.log").entries, log.entries);
}

TEST(ActionLogText, ARunResumedReadsBackAsItsPartsWithErrorsNamingTheWholeTextsLine) {
  ActionLog first = sampleLog();
  first.begins = LogStart::Run;
  ActionLog second = sampleLog();
  second.begins = LogStart::Resume;
  second.entries = {{3, AdvanceTalk{}}};
  ActionLog last = sampleLog();
  last.begins = LogStart::Resume;
  last.seed = 77;
  // The earlier parts go into before, oldest first, and the log that holds them is the newest
  // part. writeLog puts them in the text in that order, each under its own velmora-actions line.
  last.before = {first, second};
  const std::string text = writeLog(last);
  const ActionLog back = readLog(text, "run.log");
  EXPECT_EQ(back.seed, 77u);
  EXPECT_EQ(back.entries, last.entries);
  ASSERT_EQ(back.before.size(), 2u);
  EXPECT_EQ(back.before[0].begins, LogStart::Run);
  EXPECT_EQ(back.before[0].entries, first.entries);
  EXPECT_EQ(back.before[1].entries, second.entries);
  // The parts come back as one flat list: an earlier part does not hold the parts that came before
  // it.
  EXPECT_TRUE(back.before[1].before.empty());
  // Writing the result again and comparing the text also covers the fields not checked one by one
  // above.
  EXPECT_EQ(writeLog(back), text);
  // The header is the last part's: the one a watch plays.
  EXPECT_EQ(readLogHeader(text, "run.log").seed, 77u);

  // A damaged line of a later part is named by its line in the whole text.
  const std::size_t secondAt = text.find("velmora-actions", 1);
  const std::size_t line = static_cast<std::size_t>(
      std::count(text.begin(), text.begin() + static_cast<long>(secondAt), '\n'));
  std::string damaged = text;
  // The match starts at the newline, so the + 1 keeps that newline and replaces just the four
  // letters of the key. The line count of the text stays the same.
  damaged.replace(damaged.find("\ndate ", secondAt) + 1, 4, "dote");
  try {
    readLog(damaged, "run.log");
    FAIL() << "a damaged part was read";
  } catch (const LogError& e) {
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this file name and line.
    EXPECT_EQ(std::string(e.what()).rfind("run.log:" + std::to_string(line + 3) + ": ", 0), 0u)
        << e.what();
  }
  // Only a resume follows a part.
  std::string restarted = text;
  // The 13 is the length of "begins resume". The changed part is the second, which has a part
  // before it and so may not begin a run.
  restarted.replace(restarted.find("begins resume", secondAt), 13, "begins run");
  EXPECT_THROW(readLog(restarted, "run.log"), LogError);
}

// The version 1 header has no begins, generator, run, clock or frames line. The reader has to fill
// these in instead of refusing the log, and it accepts a profile line with nothing after the key.
TEST(ActionLogText, AVersionOneLogReadsAsASessionFromTheProgramsStart) {
  const ActionLog back = readLog(
      "velmora-actions 1\nseed 42\ndate 20261224\nscene TitleScene\nlang en\nprofile \n"
      "suspended-flags 0 1\nstore HINT_SEEN_FLYER=1\nactions\n120 OpenModes\n",
      "old.log");
  EXPECT_EQ(back.seed, 42u);
  // The second of the two suspended flags is the one that sets boughtNothing.
  EXPECT_TRUE(back.boughtNothing);
  EXPECT_EQ(back.begins, LogStart::Session);
  EXPECT_EQ(back.generator, "");
  // The frame count stays 0 although an action lies at frame 120, so a reader of such a log cannot
  // take frames as its length.
  EXPECT_EQ(back.frames, 0);
  ASSERT_EQ(back.entries.size(), 1u);
  EXPECT_EQ(back.entries[0].frame, 120);
}

TEST(ActionLogText, ADamagedLogIsRefusedNamingItsLine) {
  const std::string good = writeLog(sampleLog());
  std::vector<std::string> lines;
  // The split relies on writeLog ending its last line with a newline. Without one, end would be
  // npos and end + 1 would wrap to 0, starting the loop over.
  for (size_t pos = 0; pos < good.size();) {
    const size_t end = good.find('\n', pos);
    lines.push_back(good.substr(pos, end - pos));
    pos = end + 1;
  }
  // The table below names lines by number, so a change in the layout of the log has to fail here
  // first and not as a series of puzzling mismatches.
  ASSERT_EQ(lines.size(), 19u);  // 15 header lines, 4 actions
  // Each row spoils one line and leaves the rest good, so the reader must get as far as that line
  // and stop there. The dates include a month 13 and a 31 February, which shows that the calendar
  // is checked and not just the digits. A message may be cut short, as with "the run is", because
  // only the start is compared.
  const struct {
    size_t line;  // 1-based; the line is replaced
    const char* with;
    const char* message;
  } cases[] = {
      {1, "some-other-game 1", "run.log:1: not a Velmora action log"},
      {1, "velmora-actions 3", "run.log:1: version 3 of the action log is not readable here"},
      {1, "velmora-actions", "run.log:1: no version"},
      {2, "seed forty", "run.log:2: the seed is not a number"},
      {3, "date -5", "run.log:3: the date is not yyyymmdd"},
      {3, "date 20261399", "run.log:3: the date is not yyyymmdd"},
      {3, "date 2147483647", "run.log:3: the date is not yyyymmdd"},
      {3, "date 20260231", "run.log:3: the date is not yyyymmdd"},
      {5, "lang fr", "run.log:5: the language is ja or en"},
      {5, "profile {}", "run.log:5: expected \"lang\", found \"profile\""},
      {7, "suspended-flags 2 0", "run.log:7: the suspended flags are two of 0 or 1"},
      {8, "store HINT_SEEN_FLYER=yes", "run.log:8: \"HINT_SEEN_FLYER=yes\" is not KEY=number"},
      {9, "begins midway", "run.log:9: a log begins at a session, a run or a resume"},
      {11, "run seed=1 daily=0", "run.log:11: the run is seed=N"},
      {11, "run seed=1 daily=2 continued=0 bought-nothing=0 seconds=0", "run.log:11: the run is"},
      {11, "run daily=0 seed=1 continued=0 bought-nothing=0 seconds=0", "run.log:11: the run is"},
      {11, "run seed=1 daily=0 continued=0 bought-nothing=0 seconds=-1", "run.log:11: the run is"},
      {13, "clock time-scale=1 game-speed=0", "run.log:13: the clock is"},
      {13, "clock time-scale=fast game-speed=1", "run.log:13: the clock is"},
      {13, "clock time-scale=1 game-speed=1e30", "run.log:13: the clock is"},
      {13, "clock time-scale=1 game-speed=1e-30", "run.log:13: the clock is"},
      {13, "clock time-scale=1 game-speed=1.25", "run.log:13: the clock is"},
      {13, "clock time-scale=1e30 game-speed=1", "run.log:13: the clock is"},
      {14, "frames -3", "run.log:14: the frames are a count"},
      {14, "frames 9223372036854775807", "run.log:14: the frames are a count up to 5184000"},
      {14, "frames 100000000000", "run.log:14: the frames are a count up to 5184000"},
      {14, "actions", "run.log:14: expected \"frames\", found \"actions\""},
      {17, "9 Fly", "run.log:17: unknown action \"Fly\""},
      {18, "8 AdvanceTalk", "run.log:18: frame 8 comes after frame 9"},
      {19, "four PlayCard 0 1 1", "run.log:19: a line is a frame number, then an action"},
      {19, "400 PlayCard 0 1", "run.log:19: PlayCard takes 3 arguments, not 2"},
      {19, "9223372036854775807 PlayCard 0 1 1",
       "run.log:19: frame 9223372036854775807 is past the longest log"},
      {19, "5184001 PlayCard 0 1 1", "run.log:19: frame 5184001 is past the longest log"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> damaged = lines;
    // Rows count lines from 1 and the vector from 0.
    damaged[c.line - 1] = c.with;
    std::string text;
    for (const auto& l : damaged) text += l + "\n";
    try {
      readLog(text, "run.log");
      ADD_FAILURE() << "accepted: " << c.with;
    } catch (const LogError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  // Cut short in the header: the line after the last names what is missing.
  try {
    readLog(lines[0] + "\n" + lines[1] + "\n", "run.log");
    ADD_FAILURE() << "a header of two lines was accepted";
  } catch (const LogError& e) {
    EXPECT_STREQ(e.what(), "run.log:3: the header ends before \"date\"");
  }
  // Empty text is an error, not a log without actions.
  EXPECT_THROW(readLog("", "run.log"), LogError);
}

TEST(ActionLogText, TheLongestLogAndAnyPlayTimeRead) {
  ActionLog log = sampleLog();
  // The limit itself is allowed, both as the frame count and as the frame of an action; the
  // damaged-log table refuses 5184001.
  log.frames = ActionLog::kMostFrames;
  log.entries.back().frame = ActionLog::kMostFrames;
  for (const char* speed : {"1", "1.5", "2"}) {
    std::string text = writeLog(log);
    const size_t at = text.find("game-speed=");
    // The speed is the last value on the clock line, so everything up to the newline can be
    // replaced without touching another field.
    text.replace(at, text.find('\n', at) - at, std::string("game-speed=") + speed);
    EXPECT_EQ(readLog(text, "run.log").frames, ActionLog::kMostFrames) << speed;
  }
  // A play time too long to be real is held, so the history row's milliseconds stay positive.
  for (const char* seconds : {"1e308", "10000001", "1.7976931348623157e308"}) {
    std::string text = writeLog(log);
    const size_t at = text.find("seconds=");
    text.replace(at, text.find('\n', at) - at, std::string("seconds=") + seconds);
    // A huge play time is lowered to the limit and the log is still read, unlike the -1 seconds in
    // the damaged-log table, which is refused.
    EXPECT_EQ(readLog(text, "run.log").run.seconds, run_history::kMostRunSeconds) << seconds;
  }
  // Text past the size limit is refused before it is looked at.
  std::string huge = writeLog(log);
  // The padding is newlines, which the reader otherwise skips as blank lines, so the one byte over
  // the limit is the only thing to refuse.
  huge.resize(ActionLog::kMostBytes + 1, '\n');
  try {
    readLog(huge, "big.log");
    ADD_FAILURE() << "a log of more than the limit was read";
  } catch (const LogError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("big.log: 33554433 bytes, longer than", 0), 0u)
        << e.what();
  }
}

TEST(ActionLogFile, OnlyARegularFileOfBoundedSizeIsRead) {
  testing_support::TempDir dir;
  const std::string fifo = (dir.path() / "pipe.log").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = (dir.path() / "big.log").string();
  {
    // The stream lives in its own block so that it is closed and flushed before resize_file
    // changes the size on disk.
    std::ofstream out(big, std::ios::binary);
    out << writeLog(sampleLog());
  }
  // Growing the file gives it a valid log at the front and a size one byte over the limit, so the
  // refusal has to come from the size.
  std::filesystem::resize_file(big, ActionLog::kMostBytes + 1);
  const std::string good = (dir.path() / "good.log").string();
  saveLog(sampleLog(), good);
  // An ordinary file passes through the same loadLog, which shows that the refusals below are not
  // simply refusals of everything.
  EXPECT_EQ(loadLog(good).entries, sampleLog().entries);
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {"/dev/zero", "/dev/zero: not a regular file"},  // endless
      {fifo, fifo + ": not a regular file"},           // would block with no writer
      {dir.path().string(), dir.path().string() + ": not a regular file"},
      {big, big + ": 33554433 bytes, longer than an action log can be"},
      {(dir.path() / "missing.log").string(), "cannot be read"},
  };
  for (const auto& c : cases) {
    try {
      loadLog(c.path);
      ADD_FAILURE() << "read: " << c.path;
    } catch (const LogError& e) {
      // The text is looked for anywhere in the message, because the row for the missing file gives
      // only the reason and not the path.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
