// Closing the game in the middle of a run keeps the run: the window's close button (or the
// window manager's close key) and a quit event in a window, a termination signal to the
// program; the next start offers Resume, which plays the interrupted battle again from its
// start, and a daily run resumes as the daily run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/options.h"
#include "battle/player_unit.h"
#include "core/history_table.h"
#include "core/run_history.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/store.h"
#include "play/action_layer.h"
#include "support/game_fixture.h"
#include "support/game_pictures.h"

namespace {

using testing_support::TempDir;

constexpr int kDate = 20261224;
constexpr int kStage = 5;

/// Runs `act` once, at the start of frame `frame`.
class AtFrame : public engine::System {
 public:
  AtFrame(long frame, std::function<void(engine::Engine&)> act)
      : frame_(frame), act_(std::move(act)) {}
  void beforeUpdate(engine::Engine& engine) override {
    if (engine.time().frameCount != frame_) return;
    act_(engine);
  }

 private:
  long frame_;
  std::function<void(engine::Engine&)> act_;
};

app::Options optionsFor(const TempDir& dir, bool headless) {
  app::Options options;
  options.headless = headless;
  options.dataDir = dir.path().string();
  options.seed = 99;
  options.lang = "en";
  options.date = kDate;
  return options;
}

/// Today's daily run at stage kStage, as the title starts it and the stages lead to it.
void dailyRunAtStage(GameContext& context) {
  context.profile().init();
  ASSERT_TRUE(run_history::claimDaily(context.store, kDate));
  run_history::storeRunStart(context.store, {run_history::dailySeed(kDate), true});
  context.run.startNew(run_history::kDailyMode, context.profile());
  context.run.setStage(kStage);
}

/// The next start of the game in `dir`: the title offers Resume, which goes back into the
/// battle of stage kStage with the HP the battle began with, as the daily run.
void expectResumeRestartsTheBattle(const TempDir& dir, int startHp) {
  app::Game game(optionsFor(dir, true));
  engine::Engine& engine = game.engine();
  engine.stepFrames(120);
  auto* resume = engine.find("Resume");
  ASSERT_NE(resume, nullptr);
  EXPECT_TRUE(resume->activeInHierarchy()) << "the title offers Resume";
  ASSERT_TRUE(play::actionLayer(engine).issue(play::ResumeRun{}))
      << play::actionLayer(engine).lastRefusal();
  engine.stepFrames(120);
  EXPECT_EQ(engine.activeScene(), scene_names::kBattleScene);
  EXPECT_EQ(game.context().run.stage(), kStage) << "the interrupted battle, again";
  EXPECT_EQ(game.context().run.hp(), startHp);
  EXPECT_EQ(game.context().run.mode(), run_history::kDailyMode);
  EXPECT_TRUE(run_history::runStart(game.store()).daily) << "still the daily run";
  EXPECT_TRUE(HistoryTable(game.store()).newestFirst().empty()) << "the run has not ended";
}

TEST(CloseKeepsRunTest, ClosingTheWindowInBattleKeepsTheBattlesStart) {
  struct Case {
    const char* what;
    SDL_Event event;
  };
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (const Case& c : {Case{"the close button", close}, Case{"a quit event", quit}}) {
    TempDir dir;
    testing_support::copyGamePictures(dir.path());
    app::Options options = optionsFor(dir, false);
    options.scene = scene_names::kBattleScene;
    int startHp = 0;
    {
      app::Game game(options, [&startHp](GameContext& context) {
        dailyRunAtStage(context);
        startHp = context.run.hp();
      });
      game.engine().addSystem(std::make_unique<AtFrame>(90, [](engine::Engine& engine) {
        // Hurt in the fight, so what is kept is seen to be the battle's start.
        if (auto* hero = engine.find("Player")) hero->getBehaviour<PlayerUnit>()->hp = 9;
      }));
      SDL_Event event = c.event;
      game.engine().addSystem(std::make_unique<AtFrame>(
          120, [event](engine::Engine&) mutable { SDL_PushEvent(&event); }));
      EXPECT_EQ(game.run(), 0) << c.what;
    }
    {
      engine::SqliteStore store(dir.file("velmora.sqlite3"));
      const auto kept = SaveData(store).getSuspensionData();
      EXPECT_TRUE(kept.haveSuspension) << c.what;
      EXPECT_EQ(kept.stage, kStage - 1) << c.what << ": resumes into this stage";
      EXPECT_EQ(kept.hp, startHp) << c.what;
      EXPECT_TRUE(run_history::dailyPlayed(store, kDate)) << "today's attempt is this run";
    }
    expectResumeRestartsTheBattle(dir, startHp);
  }
}

std::string binary() {
  const char* b = std::getenv("VELMORA_BINARY");
  return b ? b : "build/asan/velmora";
}

TEST(CloseKeepsRunTest, ATerminationSignalKeepsTheRun) {
  TempDir dir;
  testing_support::copyGamePictures(dir.path());
  const std::string data = dir.path().string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The game in a window (SDL's dummy display unless the test has a real one), in a battle.
    execl(binary().c_str(), "velmora", "--data-dir", data.c_str(), "--seed", "5", "--lang", "en",
          "--scene", scene_names::kBattleScene.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The window loop has begun once the renderer is logged; the battle is built before it.
  bool running = false;
  for (int i = 0; i < 600 && !running; ++i) {
    std::ifstream log(dir.file("velmora.log"));
    std::stringstream text;
    text << log.rdbuf();
    running = text.str().find("renderer: ") != std::string::npos;
    if (!running) usleep(100'000);
  }
  if (!running) kill(child, SIGKILL);
  int status = 0;
  if (running) {
    usleep(500'000);  // some frames of the fight
    kill(child, SIGTERM);
  }
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(running) << "the game did not open its window";
  ASSERT_TRUE(WIFEXITED(status)) << "the game ends by itself on SIGTERM";
  EXPECT_EQ(WEXITSTATUS(status), 0);

  app::Game game(optionsFor(dir, true));
  game.engine().stepFrames(120);
  const auto kept = game.context().profile().getSuspensionData();
  EXPECT_TRUE(kept.haveSuspension);
  EXPECT_EQ(kept.stage, 0) << "resumes into the first stage's battle";
  auto* resume = game.engine().find("Resume");
  ASSERT_NE(resume, nullptr);
  EXPECT_TRUE(resume->activeInHierarchy()) << "the next start offers Resume";
}

}  // namespace
