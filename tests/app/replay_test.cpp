// A run recorded through the action layer plays back the same, bit for bit: headless, and at
// the display rates of a window (30, 60 and 144 frames a second through Engine::advance); a
// log of the old version too. Every run keeps a log of its own from its start (or its resume)
// that replays to the end its history row names, and watching leaves no file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "core/history_table.h"
#include "core/ladder_progress.h"
#include "core/run_history.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "engine/device.h"
#include "engine/folder_lock.h"
#include "engine/store.h"
#include "play/action_layer.h"
#include "play/action_log.h"
#include "scenes/practice_session.h"
#include "screens/history_screen.h"
#include "support/game_fixture.h"
#include "support/game_pictures.h"

namespace {

using testing_support::TempDir;

constexpr int kDate = 20261224;
constexpr int kFrames = 9000;  // two and a half minutes of play: the title, a battle or two

/// Notes the frame of every scene load: one frame's shift anywhere in the run shows here.
void noteScenes(app::Game& game, std::string& scenes) {
  engine::Engine& engine = game.engine();
  engine.setSceneLoadedListener([&engine, &scenes](const std::string& name) {
    scenes += name + "@" + std::to_string(engine.time().frameCount) + " ";
  });
}

/// What a run ended with: the run state and the stored profile, as text.
std::string outcome(app::Game& game, const std::string& scenes) {
  const RunState& run = game.context().run;
  std::string deck;
  for (CardId id : run.deck()) deck += std::to_string(static_cast<int>(id)) + ",";
  return scenes + "\nscene " + game.engine().activeScene() + " stage " +
         std::to_string(run.stage()) + " hp " + std::to_string(run.hp()) + " gold " +
         std::to_string(run.gold()) + " deck " + deck + "\nprofile " +
         game.store().getString(SaveData::kKeySaveData);
}

/// A plain player: every 15 frames the first action it likes among those the game accepts.
bool playOne(play::ActionLayer& layer, long frame) {
  const auto all = layer.available();
  auto pick = [&](auto want) -> const play::Action* {
    for (const auto& a : all) {
      if (want(a)) return &a;
    }
    return nullptr;
  };
  using namespace play;
  const Action* chosen = pick([](const Action& a) {
    return std::holds_alternative<AdvanceTalk>(a) || std::holds_alternative<AnswerTalk>(a) ||
           std::holds_alternative<OpenModes>(a) || std::holds_alternative<TakeReward>(a) ||
           std::holds_alternative<BuyOffer>(a) || std::holds_alternative<Restart>(a) ||
           a == Action(ChooseMode{SaveData::Mode::Normal}) ||
           a == Action(Press{"Card/Ok"});  // a first-time hint
  });
  if (!chosen) chosen = pick([](const Action& a) { return std::holds_alternative<PlayCard>(a); });
  if (!chosen) {
    chosen = pick([](const Action& a) {
      return std::holds_alternative<LeaveShop>(a) || std::holds_alternative<SkipReward>(a) ||
             std::holds_alternative<FinishEnding>(a);
    });
  }
  if (!chosen) return false;
  Action action = *chosen;
  if (auto* card = std::get_if<PlayCard>(&action)) card->x += static_cast<float>(frame % 5) - 2;
  return layer.issue(action);
}

/// The same log as the first version wrote it: no lines from "begins" to "frames".
std::string asVersion1(const std::string& text) {
  std::istringstream in(text);
  std::string out, line;
  bool header = true;
  while (std::getline(in, line)) {
    const std::string key = line.substr(0, line.find(' '));
    if (key == "velmora-actions") line = "velmora-actions 1";
    if (header && (key == "begins" || key == "generator" || key == "run" || key == "run-state" ||
                   key == "clock" || key == "frames"))
      continue;
    header = header && key != "actions";
    out += line + "\n";
  }
  return out;
}

class ReplayTest : public testing_support::GameFixture {
 protected:
  void TearDown() override { GameFixture::TearDown(); }

  /// Plays kFrames headless with the plain player, recording to `log`; returns the outcome.
  std::string record(const std::string& log, long& lastFrame) {
    TempDir dir;
    testing_support::copyGamePictures(dir.path());
    app::Options options;
    options.headless = true;
    options.dataDir = dir.path().string();
    options.seed = 777;
    options.lang = "en";
    options.date = kDate;
    options.record = log;
    app::Game game(options);
    std::string scenes;
    noteScenes(game, scenes);
    play::ActionLayer& layer = play::actionLayer(game.engine());
    for (int frame = 0; frame < kFrames; ++frame) {
      if (frame % 15 == 0) playOne(layer, frame);
      game.engine().stepFrames(1);
    }
    lastFrame = game.engine().time().frameCount;
    // The file holds every action while the game still runs: a crash loses none.
    EXPECT_EQ(play::loadLog(log).entries, game.recorder()->log().entries);
    return outcome(game, scenes);
  }

  /// Plays `log` back until `lastFrame`, the window's frames `displaySeconds` long each.
  std::string replay(const std::string& log, long lastFrame, double displaySeconds,
                     std::string* failure) {
    TempDir dir;
    testing_support::copyGamePictures(dir.path());
    app::Options options;
    options.headless = true;
    options.dataDir = dir.path().string();
    options.replay = log;
    app::Game game(options);
    std::string scenes;
    noteScenes(game, scenes);
    engine::Engine& engine = game.engine();
    while (engine.time().frameCount < lastFrame) {
      // The last display frame may owe more fixed frames than are left: step exactly to the end.
      const double left = static_cast<double>(lastFrame - engine.time().frameCount) / 60.0;
      engine.advance(std::min(displaySeconds, left));
    }
    *failure = game.player()->failed() ? game.player()->failure() : "";
    EXPECT_TRUE(game.player()->finished());
    return outcome(game, scenes);
  }
};

TEST_F(ReplayTest, ARecordedRunReplaysToTheSameEndAtAnyDisplayRate) {
  TempDir logs;
  const std::string log = logs.file("run.log");
  long lastFrame = 0;
  const std::string recorded = record(log, lastFrame);
  EXPECT_EQ(lastFrame, kFrames);

  const play::ActionLog written = play::loadLog(log);
  for (const auto& e : written.entries)
    if (e.frame > 2900 && e.frame < 3300)
      std::cerr << "LOG " << e.frame << " " << play::toText(e.action) << "\n";
  EXPECT_EQ(written.seed, 777u);
  EXPECT_EQ(written.date, kDate);
  EXPECT_EQ(written.lang, "en");
  int cards = 0, modes = 0;
  for (const auto& e : written.entries) {
    cards += std::holds_alternative<play::PlayCard>(e.action);
    modes += std::holds_alternative<play::ChooseMode>(e.action);
  }
  ASSERT_EQ(modes, 1) << "the run began from the title";
  ASSERT_GT(cards, 5) << "the run reached a battle and played cards\n" << recorded;

  for (const double display : {1.0 / 60, 1.0 / 30, 1.0 / 144}) {
    std::string failure;
    EXPECT_EQ(replay(log, lastFrame, display, &failure), recorded) << "display " << display;
    EXPECT_EQ(failure, "") << "display " << display;
  }

  // A log written before the runs kept logs of their own reads and replays the same.
  const std::string old = logs.file("run-v1.log");
  {
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    std::ofstream(old) << asVersion1(text.str());
  }
  ASSERT_EQ(play::readLog(asVersion1(play::writeLog(written)), "v1").entries, written.entries);
  std::string failure;
  EXPECT_EQ(replay(old, lastFrame, 1.0 / 60, &failure), recorded);
  EXPECT_EQ(failure, "");
}

/// What a history row says of a run's end.
std::string endOf(const HistoryRow& row) {
  return "result " + std::to_string(row.result) + " stage " + std::to_string(row.stage) +
         " score " + std::to_string(row.score) + " mode " + std::to_string(row.mode) + " seed " +
         std::to_string(row.seed) + " deck " + row.deck + " treasures " + row.treasures;
}

/// A player who answers what the game asks, takes the first reward and plays a card once a
/// second: a run ends after some stages.
void playWeakly(play::ActionLayer& layer, long frame) {
  using namespace play;
  const auto all = layer.available();
  for (const auto& a : all) {
    if (std::holds_alternative<AdvanceTalk>(a) || std::holds_alternative<AnswerTalk>(a) ||
        std::holds_alternative<TakeReward>(a) || std::holds_alternative<LeaveShop>(a) ||
        std::holds_alternative<CloseAdvert>(a) || a == Action(Press{"Card/Ok"})) {
      layer.issue(a);
      return;
    }
  }
  if (frame % 60 != 0) return;
  for (const auto& a : all) {
    if (auto* card = std::get_if<PlayCard>(&a)) {
      PlayCard aimed = *card;
      aimed.x += static_cast<float>(frame % 7) * 0.25f - 0.75f;
      layer.issue(aimed);
      return;
    }
  }
}

class RunLogTest : public ReplayTest {
 protected:
  /// A profile past the tutorial and the story's early talks, whose first runs are scripted.
  static void pastTheStory(GameContext& context) {
    SaveData profile = context.profile();
    profile.init();
    for (int i = 0; i < 4; ++i) profile.incPlayCount();
  }
  app::Options sessionOptions(const TempDir& dir) {
    testing_support::copyGamePictures(dir.path());
    app::Options options;
    options.headless = true;
    options.dataDir = dir.str();
    options.seed = 4242;
    options.lang = "en";
    options.date = kDate;
    return options;
  }
  static std::vector<HistoryRow> rows(app::Game& game) {
    return HistoryTable(game.store()).newestFirst();
  }
  /// Steps `frames` frames, the weak player acting every 15.
  void play(app::Game& game, int frames) {
    play::ActionLayer& layer = play::actionLayer(game.engine());
    for (int i = 0; i < frames; ++i) {
      const long frame = game.engine().time().frameCount;
      if (frame % 15 == 0) playWeakly(layer, frame);
      game.engine().stepFrames(1);
    }
  }
  /// Plays until the history holds `count` rows (a run has ended).
  void playUntilRows(app::Game& game, size_t count) {
    const long start = game.engine().time().frameCount;
    while (rows(game).size() < count && game.engine().time().frameCount - start < kRunFrames)
      play(game, 60);
    ASSERT_EQ(rows(game).size(), count) << "no run end within " << kRunFrames << " frames";
  }
  static bool issue(app::Game& game, const play::Action& action) {
    return play::actionLayer(game.engine()).issue(action);
  }
  /// Replays `log` headless as `velmora --replay` does, in a folder of its own; the rows the
  /// replay wrote.
  std::vector<HistoryRow> replayRows(const std::string& log, std::string* failure) {
    TempDir logs;
    const std::string file = logs.file("run.log");
    std::ofstream(file) << log;
    TempDir dir;
    testing_support::copyGamePictures(dir.path());
    app::Options options;
    options.headless = true;
    options.dataDir = dir.str();
    options.replay = file;
    app::Game game(options);
    EXPECT_EQ(game.run(), 0);
    *failure = game.player()->failed() ? game.player()->failure() : "";
    return rows(game);
  }

  /// The longest a weak player's run may take (frames of 1/60 s).
  static constexpr long kRunFrames = 60 * 60 * 20;
};

TEST_F(RunLogTest, TheSecondRunOfASessionReplaysAloneToTheEndItsRowNames) {
  TempDir dir;
  std::optional<HistoryRow> second;
  long secondFrames = 0;
  {
    app::Game game(sessionOptions(dir), pastTheStory);
    // Around the title first: the modes panel opened and closed, some time spent there.
    play(game, 150);
    ASSERT_TRUE(issue(game, play::OpenModes{}));
    play(game, 90);
    ASSERT_TRUE(issue(game, play::CloseModes{}));
    play(game, 200);
    ASSERT_TRUE(issue(game, play::OpenModes{}));
    play(game, 30);
    ASSERT_TRUE(issue(game, play::ChooseMode{SaveData::Mode::Normal}));
    playUntilRows(game, 1);
    play(game, 120);
    ASSERT_TRUE(issue(game, play::Restart{}));
    const long secondStart = game.engine().time().frameCount;
    playUntilRows(game, 2);
    secondFrames = game.engine().time().frameCount - secondStart;
    second = HistoryTable(game.store()).find(rows(game)[0].id);
  }
  ASSERT_TRUE(second);
  const play::ActionLog log = play::readLog(second->actionLog, "row");
  EXPECT_EQ(log.begins, play::LogStart::Run);
  EXPECT_GT(log.frames, 0);
  EXPECT_LE(log.frames, secondFrames) << "frames count from the run's own start";
  EXPECT_NE(log.profile.find("\"playCount\":6"), std::string::npos)
      << "the profile as the second run found it";
  ASSERT_GT(log.entries.size(), 10u);

  std::string failure;
  const auto replayed = replayRows(second->actionLog, &failure);
  EXPECT_EQ(failure, "");
  ASSERT_EQ(replayed.size(), 1u) << "the replay played the second run alone";
  EXPECT_EQ(endOf(replayed[0]), endOf(*second));
  EXPECT_EQ(replayed[0].gameMilliseconds, second->gameMilliseconds) << "to the same frame";
}

TEST_F(RunLogTest, AResumedRunsLogReplaysFromItsResume) {
  TempDir dir;
  std::optional<HistoryRow> row;
  std::string note;
  {
    // A run put aside in an earlier session, at stage 4 with 30 HP left of 70.
    app::Game game(sessionOptions(dir), [](GameContext& context) {
      pastTheStory(context);
      SaveData::SuspensionData suspended;
      suspended.haveSuspension = true;
      suspended.stage = 4;
      suspended.hpMax = 70;
      suspended.hp = 30;
      suspended.gold = 160;
      suspended.decklist = RunState::startingDeck();
      context.profile().setSuspendData(suspended);
      run_history::storeRunStart(context.store, {99, false});
      context.store.setString(run_history::kRunSecondsKey, "50.5");
      context.store.commit();
    });
    play(game, 150);
    ASSERT_TRUE(issue(game, play::ResumeRun{}));
    playUntilRows(game, 1);
    row = HistoryTable(game.store()).find(rows(game)[0].id);

    // The detail says the recording began at the resume.
    game.engine().loadScene(scenes::kHistoryScene);
    game.engine().stepFrames(3);
    auto* screen = game.engine().findBehaviour<HistoryScreen>();
    ASSERT_NE(screen, nullptr);
    screen->showDetail(0);
    note = screen->watchNoteText();
  }
  ASSERT_TRUE(row);
  EXPECT_EQ(note, "Recorded from its resume at stage 5");
  const play::ActionLog log = play::readLogHeader(row->actionLog, "row");
  EXPECT_EQ(log.begins, play::LogStart::Resume);
  EXPECT_EQ(log.run.seed, 99u);
  EXPECT_EQ(log.run.seconds, 50.5);

  std::string failure;
  const auto replayed = replayRows(row->actionLog, &failure);
  EXPECT_EQ(failure, "");
  ASSERT_EQ(replayed.size(), 1u);
  EXPECT_EQ(endOf(replayed[0]), endOf(*row));
  EXPECT_EQ(replayed[0].gameMilliseconds, row->gameMilliseconds);
  EXPECT_GT(row->gameMilliseconds, 50500) << "the time played before the suspension counts";
}

TEST_F(RunLogTest, ALadderRunChosenOnTheModeScreenReplaysExactly) {
  TempDir dir;
  std::optional<HistoryRow> row;
  {
    app::Game game(sessionOptions(dir), [](GameContext& context) {
      pastTheStory(context);
      context.profile().setResult(SaveData::Mode::Normal, 33, 5000);
      context.store.setInt(ladder_progress::kOpenLevelKey, 3);
      context.store.commit();
    });
    play(game, 150);
    ASSERT_TRUE(issue(game, play::OpenModes{}));
    play(game, 30);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(issue(game, play::Press{"Ladder/Raise"}));
    ASSERT_TRUE(issue(game, play::ChooseMode{SaveData::Mode::Hard}));
    playUntilRows(game, 1);
    row = HistoryTable(game.store()).find(rows(game)[0].id);
  }
  ASSERT_TRUE(row);
  EXPECT_EQ(row->level, 3);
  EXPECT_EQ(row->mode, static_cast<int>(SaveData::Mode::Hard));

  std::string failure;
  const auto replayed = replayRows(row->actionLog, &failure);
  EXPECT_EQ(failure, "");
  ASSERT_EQ(replayed.size(), 1u);
  EXPECT_EQ(replayed[0].level, 3) << "the replay climbed the same level";
  EXPECT_EQ(endOf(replayed[0]), endOf(*row));
  EXPECT_EQ(replayed[0].gameMilliseconds, row->gameMilliseconds) << "to the same frame";
}

TEST_F(RunLogTest, WatchingLeavesNoFileBehind) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path watches = dir.path() / "cache" / "watch";
  // Left by replays that were killed: the game clears them as it starts, but for the folder of
  // one that still runs.
  fs::create_directories(watches / "watch-old");
  std::ofstream(watches / "watch-old" / "run.log") << "velmora-actions 2\n";
  fs::create_directories(watches / "replay-running");
  auto running = std::make_unique<engine::FolderLock>((watches / "replay-running").string());
  { app::Game game(sessionOptions(dir)); }
  EXPECT_FALSE(fs::exists(watches / "watch-old"));
  EXPECT_TRUE(fs::exists(watches / "replay-running"));
  running.reset();

  // The watch's replay plays in the folder made for it and takes it, log and all, as it ends.
  const fs::path made = watches / "watch-Ab12Cd";
  fs::create_directories(made);
  play::ActionLog header;
  header.lang = "en";
  header.date = kDate;
  std::ofstream(made / "run.log") << play::writeLog(header);
  {
    app::Options options;
    options.headless = true;
    options.frames = 5;
    options.replay = (made / "run.log").string();
    options.watch = true;
    options.dataDir = dir.str();  // whose cache holds the watch's folder
    app::Game game(options);
    EXPECT_EQ(game.dataDir(), made.string()) << "never the player's profile";
    EXPECT_EQ(game.run(), 0);
  }
  EXPECT_FALSE(fs::exists(made));
}

}  // namespace
