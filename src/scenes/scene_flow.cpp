/*
 * Moves the game between scenes and keeps a run whole on the way: starting, resuming, suspending
 * and closing. The steps prepare the run's state and then call changeScene, which seeds or
 * restores the generator, starts a new run if asked and loads the scene once the fade is over.
 * Some members carry state across that gap: changeScene uses up runSeed_ and generatorAfterFade_,
 * while sceneBuilding clears movingFrom_ and logBegins_ and so has to be called as a scene is
 * about to be built.
 */
#include "scenes/scene_flow.h"

#include <memory>
#include <utility>

#include "battle/battle_game_manager.h"
#include "battle/hero_hit_log.h"
#include "core/game_context.h"
#include "core/history_table.h"
#include "core/ladder_progress.h"
#include "core/run_end.h"
#include "core/run_history.h"
#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/random.h"
#include "play/run_log.h"
#include "presentation/bgm_manager.h"
#include "presentation/fade_panel.h"
#include "presentation/scene_players.h"
#include "presentation/se_manager.h"
#include "rules/modes.h"
#include "rules/rewards.h"
#include "rules/stage_flow.h"
#include "scenes/log_start.h"
#include "scenes/practice_session.h"
#include "services/leaderboard_report.h"

namespace scenes {

void GameFlow::playStairs() {
  if (auto* se = ScenePlayers::of(engine_).effects.get()) se->playStairsSE();
}

void GameFlow::changeScene(const std::string& scene, bool fadeMusic, bool newRun, Mode mode) {
  if (fadeMusic) {
    if (auto* bgm = ScenePlayers::music(engine_)) bgm->fadeOutBgm();
  }
  engine::Engine* e = &engine_;
  GameContext* context = &context_;
  // The seed is taken out of the member so that it serves one new run only; a later change without
  // a seed lets the generator run on.
  std::optional<std::uint64_t> seed = newRun ? std::exchange(runSeed_, std::nullopt) : std::nullopt;
  // A resumed run's generator as its resume left it, whatever the fade's scene drew meanwhile.
  std::optional<std::string> generator;
  if (std::exchange(generatorAfterFade_, false)) generator = context_.random.stateText();
  auto complete = [e, context, scene, newRun, mode, seed, generator] {
    // Seeded as the run begins, after the fade's frames, so the same seed gives the same run.
    if (seed) context->random.seed(*seed);
    if (generator) context->random.restoreState(*generator);
    if (newRun) {
      context->run.startNew(mode, context->profile());
      ladder_progress::beginRun(context->store, context->ladder(), context->run,
                                run_history::runStart(context->store).daily);
    }
    e->loadScene(scene);
  };
  // Without a panel the scene loads at once, inside this call, so callers must have set everything
  // the change needs before they call changeScene.
  FadePanel* fade = ScenePlayers::of(engine_).fade.get();
  if (!fade) {
    engine::logWarning("scene change: no FadePanel in scene \"" + engine_.activeScene() + "\"");
    complete();
    return;
  }
  fade->fadeOut(complete);
}

void GameFlow::toNextStage() {
  RunState& run = context_.run;
  // Taken before the stage is raised: closing during the fade then keeps the finished stage.
  // Leaving stage 11 keeps 11, and the resume goes on to stage 12.
  movingFrom_ = run.suspension();
  run.nextStage();
  run.countStageSinceShop();
  playStairs();
  // The draw is handed over as a function, so stepInto decides whether it happens; when it does
  // not, the generator's state stays as it was.
  const auto step = rules::stepInto(run.stage(), run.stagesSinceShop(),
                                    [this] { return context_.random.range(0, 2) == 1; });
  if (step.resetShopCount) run.resetStagesSinceShop();
  changeScene(step.shop ? scene_names::kShopScene : scene_names::kBattleScene, step.fadeMusic,
              false, Mode::Normal);
}

// As in toNextStage, the suspension is taken before the stage is raised. A shop leads straight to
// a battle, so no stage is counted towards the next shop and nothing is drawn.
void GameFlow::leaveShop() {
  movingFrom_ = context_.run.suspension();
  playStairs();
  context_.run.nextStage();
  changeScene(scene_names::kBattleScene, true, false, Mode::Normal);
}

void GameFlow::startNewGame(Mode mode) { beginRun(mode, std::nullopt); }

bool GameFlow::startDailyRun(int yyyymmdd) {
  // The day is claimed before anything else, so a refused claim leaves a suspended run untouched.
  if (!run_history::claimDaily(context_.store, yyyymmdd)) return false;
  beginRun(run_history::kDailyMode, run_history::dailySeed(yyyymmdd));
  return true;
}

void GameFlow::beginRun(Mode mode, std::optional<std::uint64_t> dailySeed) {
  SaveData profile = context_.profile();
  // A suspended run thrown away for a new one has been given up: it ends in the history.
  const SuspensionData suspended = profile.getSuspensionData();
  std::optional<HistoryRow> givenUp;
  if (suspended.haveSuspension) {
    // The suspended run is rebuilt in a state of its own, just to score it and make its row; the
    // context's run is not touched.
    RunState given(context_.treasures());
    given.resume(suspended, profile.continued(), profile.boughtNothing());
    ladder_progress::resumeRun(context_.store, context_.ladder(), given);
    run_history::RowInput in;
    in.result = RunResult::GivenUp;
    in.score = rules::scoreOf(given).total();
    in.date = engine_.device().localDate();
    in.gameMilliseconds =
        run_history::runMilliseconds(run_history::storedRunSeconds(context_.store));
    // Its log up to the suspension, every part, kept with the suspension.
    in.actionLog = context_.store.getString(run_history::kRunLogKey);
    // The row must be made before the lines below clear the kept log and record the new run's
    // start, because it is built from the old values of both.
    givenUp = run_history::rowOf(given, run_history::runStart(context_.store), in);
  }
  context_.store.setString(run_history::kRunLogKey, "");
  context_.store.setString(run_history::kRunGeneratorKey, "");
  movingFrom_.reset();
  playStairs();
  // Each run draws from its own seed, so its row can name it; the daily one is fixed by date.
  const std::uint64_t seed = dailySeed ? *dailySeed : context_.random.generator()();
  const std::int64_t givenUpId =
      run_history::recordRunBegins(context_.store, givenUp, {seed, dailySeed.has_value()});
  if (givenUp) {
    // The id is known only once the row is recorded, so the run is submitted after that.
    givenUp->id = givenUpId;
    services::submitRun(engine_, context_.store, *givenUp);
  }
  HeroHitLog::of(engine_).startRun();
  // Both members must be set before changeScene: it takes the seed, and the first scene's building
  // takes logBegins_.
  runSeed_ = seed;
  logBegins_ = play::LogStart::Run;
  changeScene(rules::isWithoutRelease(mode) ? scene_names::kShopScene : scene_names::kBattleScene,
              true, true, mode);
}

void GameFlow::resumeSuspendedGame() {
  playStairs();
  // The music is faded here because toNextStage does so only when its step asks for it.
  if (auto* bgm = ScenePlayers::music(engine_)) bgm->fadeOutBgm();
  SaveData profile = context_.profile();
  context_.run.resume(profile.getSuspensionData(), profile.continued(), profile.boughtNothing());
  ladder_progress::resumeRun(context_.store, context_.ladder(), context_.run);
  // The suspension is used up once the run has been restored. Until the next scene is built, the
  // copy toNextStage puts in movingFrom_ lets keepRunOnClose store it again.
  profile.resetSuspendData();
  HeroHitLog::of(engine_).startRun(run_history::storedRunSeconds(context_.store));
  // What came before the suspension is the kept log; this part follows from its end.
  logBegins_ = play::LogStart::Resume;
  const std::string generator = context_.store.getString(run_history::kRunGeneratorKey);
  // A suspension kept without a readable generator state is still resumed; its draws then go on
  // from the present state.
  if (engine::Random::isStateText(generator)) context_.random.restoreState(generator);
  // Set before toNextStage, whose changeScene saves the state after the shop draw, so that draw is
  // not repeated once the fade is over.
  generatorAfterFade_ = true;
  toNextStage();
}

void GameFlow::backToTitle(bool suspend) {
  if (PracticeSession::active(engine_)) {
    // A practice battle is no run: nothing is kept, and it ends where it began.
    PracticeSession::of(engine_).end();
    changeScene(kHistoryScene, true, true, Mode::Normal);
    return;
  }
  movingFrom_.reset();
  if (suspend) {
    if (auto* log = engine_.getSystem<play::RunLog>()) log->end();
    // This has to happen before changeScene, which starts a new run and so wipes the state being
    // kept.
    keepSuspension(context_.run.suspension());
  }
  changeScene(scene_names::kTitleScene, true, true, Mode::Normal);
}

// The flags, seconds and generator come from the live game, not from the argument, so the
// context's run must still be the one the suspension was taken from.
void GameFlow::keepSuspension(const SuspensionData& suspension) {
  SaveData profile = context_.profile();
  profile.setContinued(context_.run.continued());
  profile.setBoughtNothing(context_.run.boughtNothing());
  profile.setSuspendData(suspension);
  context_.store.setString(run_history::kRunSecondsKey,
                           std::to_string(HeroHitLog::of(engine_).runSeconds()));
  context_.store.setString(run_history::kRunGeneratorKey, context_.random.stateText());
  // Until a resume's first scene is built, the kept log is still the run's whole log.
  const auto* log = engine_.getSystem<play::RunLog>();
  if (log && log->begun() && !logBegins_)
    context_.store.setString(run_history::kRunLogKey, play::writeLog(*log->taken()));
  context_.store.commit();
}

bool GameFlow::keepRunOnClose() {
  if (PracticeSession::active(engine_)) return false;  // a practice battle is no run
  std::optional<SuspensionData> kept;
  const std::string& scene = engine_.activeScene();
  // A move in progress comes first: the run already stands at the next stage while the old scene
  // is still active, so asking that scene would keep the wrong stage.
  if (movingFrom_) {
    kept = movingFrom_;
  } else if (auto* battle = engine_.firstListed<BattleGameManager>();
             battle && scene == scene_names::kBattleScene) {
    kept = battle->keptOnClose();
  } else if (scene == scene_names::kShopScene) {
    kept = context_.run.suspension();
  }
  // Scenes outside a run, such as the title, end up here with nothing to keep, as does a battle
  // that offers no suspension.
  if (!kept) return false;
  keepSuspension(*kept);
  engine::logInfo("closed during a run: kept to resume after stage " + std::to_string(kept->stage));
  return true;
}

void GameFlow::toEnding() { changeScene(scene_names::kEndScene, true, false, Mode::Normal); }

void GameFlow::retryBattle() { changeScene(scene_names::kBattleScene, true, false, Mode::Normal); }

void GameFlow::sceneBuilding(const std::string& scene) {
  // The move is complete, so from now on a close is answered by the new scene itself.
  movingFrom_.reset();
  if (!logBegins_) return;
  // Taken out before the log is looked up, so only the first scene after a start or resume can
  // begin a log, even when no RunLog is installed.
  const play::LogStart begins = *std::exchange(logBegins_, std::nullopt);
  auto* log = engine_.getSystem<play::RunLog>();
  if (!log) return;
  play::ActionLog header = logStart(engine_, context_, scene, begins);
  if (begins == play::LogStart::Resume) header.before = keptParts();
  log->begin(std::move(header));
}

// Turns the stored log into a flat list, oldest part first. A log of part 3 that holds parts 1 and
// 2 in `before` comes back as 1, 2, 3, each part standing by itself. An empty or unreadable log
// gives an empty list.
std::vector<play::ActionLog> GameFlow::keptParts() const {
  const std::string kept = context_.store.getString(run_history::kRunLogKey);
  if (kept.empty()) return {};
  try {
    play::ActionLog last = play::readLog(kept, "the kept run's log");
    std::vector<play::ActionLog> parts = std::move(last.before);
    // A moved-from vector is valid but its contents are unspecified; clearing it makes sure the
    // last part carries no earlier ones.
    last.before.clear();
    parts.push_back(std::move(last));
    return parts;
  } catch (const play::LogError& e) {
    // The resumed part is still kept; only the server will not rank the run.
    engine::logWarning(std::string("resume: ") + e.what());
    return {};
  }
}

GameFlow& installFlow(engine::Engine& engine, GameContext& context) {
  auto& flow = engine.addSystem(std::make_unique<GameFlow>(engine, context));
  context.flow = &flow;
  // The engine draws from the context's generator, the same one that changeScene seeds and
  // restores, so its draws follow the run's seed too.
  engine.useRandom(context.random);
  return flow;
}

}  // namespace scenes
