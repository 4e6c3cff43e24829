// A run recorded through the action layer plays back the same, bit for bit: headless, and at
// the display rates of a window (30, 60 and 144 frames a second through Engine::advance).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "core/save_data.h"
#include "engine/device.h"
#include "play/action_layer.h"
#include "play/action_log.h"
#include "support/game_fixture.h"

namespace {

using testing_support::TempDir;

constexpr int kDate = 20261224;
constexpr int kFrames = 9000;  // two and a half minutes of play: the title, a battle or two

/// The picture atlas is built once and copied into each game's cache folder (it is slow).
const std::filesystem::path& warmFolder() {
  static TempDir dir;
  static const bool kBuilt = [] {
    app::Options options;
    options.headless = true;
    options.dataDir = dir.path().string();
    app::Game game(options);
    return true;
  }();
  (void)kBuilt;
  return dir.path();
}

void copyPictures(const std::filesystem::path& to) {
  // A --data-dir game keeps its cache in cache/ inside the data folder.
  std::filesystem::create_directories(to / "cache");
  for (const auto& entry : std::filesystem::directory_iterator(warmFolder() / "cache")) {
    if (entry.is_regular_file() && entry.path().extension() == ".pic")
      std::filesystem::copy_file(entry.path(), to / "cache" / entry.path().filename());
  }
}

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

class ReplayTest : public testing_support::GameFixture {
 protected:
  void TearDown() override {
    engine::device::setDateOverride(0);
    GameFixture::TearDown();
  }

  /// Plays kFrames headless with the plain player, recording to `log`; returns the outcome.
  std::string record(const std::string& log, long& lastFrame) {
    TempDir dir;
    copyPictures(dir.path());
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
    copyPictures(dir.path());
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
}

}  // namespace
