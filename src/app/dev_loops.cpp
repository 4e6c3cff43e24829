/*
 * Two scenes that write to the saved data on every update. One only changes the profile's
 * counters; the other walks through beginning, finishing, suspending and giving up runs. The
 * second keeps no step counter of its own: each update rereads the play count, the suspension and
 * the number of history rows, and picks the next step from them.
 */
#include "app/dev_loops.h"

#include <string>

#include "core/game_context.h"
#include "core/history_table.h"
#include "core/run_end.h"
#include "core/run_history.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "engine/database.h"
#include "engine/engine.h"
#include "engine/store.h"

namespace app {
namespace {

class SaveLoop : public engine::Behaviour {
 public:
  explicit SaveLoop(GameContext& context) : context_(context) {}
  void update() override {
    SaveData profile = context_.profile();
    profile.incPlayCount();
    profile.addRuby(1);
  }

 private:
  GameContext& context_;
};

/// The row of a run that reached `stage`, with an action log as long as a real run's.
HistoryRow rowOf(RunResult result, Mode mode, int stage, int score, int rubies, int plays) {
  HistoryRow row;
  row.result = static_cast<int>(result);
  row.mode = static_cast<int>(mode);
  row.stage = stage;
  row.score = score;
  row.rubies = rubies;
  // The deck is a single card, picked by the play count so that it varies from run to run.
  row.deck = run_history::cardsText(
      {RunState::startingDeck()[static_cast<size_t>(plays) % RunState::startingDeck().size()]});
  row.actionLog = std::string(16 * 1024, 'x');
  return row;
}

class RunEndLoop : public engine::Behaviour {
 public:
  RunEndLoop(GameContext& context, engine::SqliteStore& store) : context_(context), store_(store) {}
  void update() override {
    SaveData profile = context_.profile();
    const int plays = profile.getPlayCount();
    const SuspensionData suspended = profile.getSuspensionData();
    // Every run but the one in progress has its row.
    const bool inProgress = rows() < plays;
    // A suspended run is closed as given up when the next one begins; with no run in progress
    // there is nothing to give up and the row stays empty.
    if (!inProgress || suspended.haveSuspension) {
      std::optional<HistoryRow> givenUp;
      if (suspended.haveSuspension)
        givenUp = rowOf(RunResult::GivenUp, Mode::Normal, suspended.stage, 0, 0, plays);
      run_history::recordRunBegins(store_, givenUp, {static_cast<std::uint64_t>(plays), false});
    } else if (plays % 2 == 1) {
      run_history::GameOver end;
      // Plays are odd here, so result and mode go through all four pairs: 1 is lost in mode 0, 3
      // lost in mode 1, 5 cleared in mode 0, 7 cleared in mode 1.
      const bool lost = plays % 8 < 4;
      end.mode = static_cast<Mode>(plays / 2 % 2);
      end.stage = plays % 34 + 1;
      end.score = plays * 7 % 100000;
      end.rubies = plays % 50 + 1;
      end.lost = lost;
      end.row = rowOf(lost ? RunResult::Lost : RunResult::Cleared, end.mode, end.stage, end.score,
                      end.rubies, plays);
      end.deck = run_history::cardsFrom(end.row.deck);
      run_history::recordGameOver(store_, end);
    } else {
      // An even play is suspended instead of finished, so the next update that sees the suspension
      // takes the first branch.
      SuspensionData suspension;
      suspension.stage = plays % 30 + 1;
      suspension.hpMax = 70;
      suspension.hp = 30;
      suspension.decklist = RunState::startingDeck();
      profile.setSuspendData(suspension);
    }
  }

 private:
  int rows() {
    engine::Statement count = store_.database().prepare("SELECT COUNT(*) FROM history");
    return count.step() ? static_cast<int>(count.integer(0)) : 0;
  }
  GameContext& context_;
  engine::SqliteStore& store_;
};

}  // namespace

// The scene callbacks hold references to `context` and `store`, so both must outlive the scenes
// and the behaviours they create.
void registerDevLoops(engine::Engine& engine, GameContext& context, engine::SqliteStore& store) {
  engine.registerScene(kSaveLoopScene, [&context](engine::Engine& e) {
    e.createObject("SaveLoop").addBehaviour<SaveLoop>(context);
  });
  engine.registerScene(kRunEndLoopScene, [&context, &store](engine::Engine& e) {
    e.createObject("RunEndLoop").addBehaviour<RunEndLoop>(context, store);
  });
}

}  // namespace app
