// Where a replay takes a game up: a replayed run retries no run of the folder's, and a log whose
// start cannot be put back is refused before the store changes.
#include <gtest/gtest.h>

#include <string>

#include "core/run_history.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "play/action_log.h"
#include "scenes/log_start.h"
#include "support/game_fixture.h"

namespace {

class LogStartTest : public testing_support::GameFixture {
 protected:
  /// A log begun as `begins`, with a run at stage 3 and another player's 57 rubies.
  play::ActionLog logOf(play::LogStart begins) {
    engine::MemoryStore other;
    SaveData(other).init();
    SaveData(other).addRuby(57);
    play::ActionLog log;
    log.begins = begins;
    log.profile = other.getString(SaveData::kKeySaveData);
    SuspensionData run;
    run.haveSuspension = true;
    run.stage = 3;
    run.hpMax = 70;
    run.hp = 70;
    run.decklist = RunState::startingDeck();
    log.run.state = run_history::snapshotText(run);
    log.generator = engine::rng::stateText();
    return log;
  }
  engine::Engine engine_;
};

TEST_F(LogStartTest, AReplayedRunClearsTheRetryKeyAsANewRunDoes) {
  for (const play::LogStart begins :
       {play::LogStart::Session, play::LogStart::Run, play::LogStart::Resume}) {
    // The folder's last run was lost; its row waits for a retry.
    store_.setString(run_history::kContinuedRowKey, "5");
    store_.commit();
    scenes::restoreLogStart(engine_, context(), logOf(begins), "log");
    EXPECT_EQ(store_.committedTexts().at(run_history::kContinuedRowKey), "")
        << static_cast<int>(begins);
    EXPECT_EQ(SaveData(store_).getRuby(), 57);
  }
}

TEST_F(LogStartTest, AStartThatCannotBePutBackChangesNothing) {
  SaveData(store_).init();
  SaveData(store_).addRuby(4321);
  store_.setString(run_history::kContinuedRowKey, "5");
  store_.commit();
  const auto before = store_.committedTexts();
  play::ActionLog damagedRun = logOf(play::LogStart::Run);
  damagedRun.run.state = "12 80 not a run";
  play::ActionLog damagedGenerator = logOf(play::LogStart::Resume);
  damagedGenerator.generator = "1 2 3";
  for (const play::ActionLog& log : {damagedRun, damagedGenerator}) {
    EXPECT_THROW(scenes::checkLogStart(log, "log"), play::LogError);
    EXPECT_THROW(scenes::restoreLogStart(engine_, context(), log, "log"), play::LogError);
    EXPECT_EQ(store_.committedTexts(), before);
    EXPECT_EQ(SaveData(store_).getRuby(), 4321) << "nothing pending either";
  }
}

}  // namespace
