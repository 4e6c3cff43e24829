#include "scenes/log_start.h"

#include "battle/hero_hit_log.h"
#include "core/game_context.h"
#include "core/ladder_progress.h"
#include "core/run_history.h"
#include "core/save_data.h"
#include "core/settings.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/store.h"
#include "play/hints.h"
#include "screens/settings_panel.h"

namespace scenes {

play::ActionLog logStart(engine::Engine& engine, GameContext& context, const std::string& scene,
                         play::LogStart begins) {
  engine::KeyValueStore& store = context.store;
  SaveData profile = context.profile();
  play::ActionLog log;
  log.seed = context.random.currentSeed();
  log.date = engine.device().localDate();
  log.scene = scene;
  log.lang = context.language == Language::Japanese ? "ja" : "en";
  log.profile = store.getString(SaveData::kKeySaveData);
  log.continued = profile.continued();
  log.boughtNothing = profile.boughtNothing();
  // A hint already seen never holds the battle again: the replay must know which were.
  for (HintId id : hints::kAll) {
    const std::string key = hints::storeKey(id);
    log.storeInts.emplace_back(key, store.getInt(key, 0));
  }
  // The speed a battle starts at, and the two settings that change what is shown where.
  const Settings settings = Settings::load(store);
  log.storeInts.emplace_back(Settings::kSpeedKey, settings.speedPercent);
  log.storeInts.emplace_back(Settings::kLargeTextKey, settings.largeText ? 1 : 0);
  log.storeInts.emplace_back(Settings::kReducedMotionKey, settings.reducedMotion ? 1 : 0);
  // How far up the ladder the player is, and the level of the run in progress.
  for (const std::string* key : {&ladder_progress::kOpenLevelKey, &ladder_progress::kChosenLevelKey,
                                 &ladder_progress::kRunLevelKey})
    log.storeInts.emplace_back(*key, store.getInt(*key, 0));
  log.begins = begins;
  if (begins == play::LogStart::Session) return log;
  log.generator = context.random.stateText();
  const run_history::RunStart start = run_history::runStart(store);
  log.run.seed = start.seed;
  log.run.daily = start.daily;
  log.run.continued = context.run.continued();
  log.run.boughtNothing = context.run.boughtNothing();
  log.run.seconds = HeroHitLog::of(engine).runSeconds();
  log.run.state = run_history::snapshotText(context.run.suspension());
  log.timeScale = engine.time().timeScale;
  log.gameSpeed = engine.time().gameSpeed;
  return log;
}

void checkLogStart(const play::ActionLog& log, const std::string& name) {
  if (log.begins == play::LogStart::Session) return;
  if (!run_history::snapshotFrom(log.run.state))
    throw play::LogError(name + ": the run's state cannot be read");
  if (!log.generator.empty() && !engine::Random::isStateText(log.generator))
    throw play::LogError(name + ": the random generator's state cannot be read");
}

void restoreLogStart(engine::Engine& engine, GameContext& context, const play::ActionLog& log,
                     const std::string& name) {
  checkLogStart(log, name);
  engine::KeyValueStore& store = context.store;
  // The replay starts from the recorded profile, whatever the folder held.
  if (!log.profile.empty()) store.setString(SaveData::kKeySaveData, log.profile);
  // Otherwise the replayed run's end would overwrite the row of the folder's last lost run.
  store.setString(run_history::kContinuedRowKey, "");
  SaveData profile = context.profile();
  profile.setContinued(log.continued);
  profile.setBoughtNothing(log.boughtNothing);
  for (const auto& [key, value] : log.storeInts) store.setInt(key, value);
  store.commit();
  SettingsPanel::applyAtStart(engine, store);
  if (log.begins == play::LogStart::Session) return;
  const auto run = run_history::snapshotFrom(log.run.state);
  context.run.resume(*run, log.run.continued, log.run.boughtNothing);
  ladder_progress::resumeRun(store, context.ladder(), context.run);
  run_history::storeRunStart(store, {log.run.seed, log.run.daily});
  HeroHitLog::of(engine).startRun(log.run.seconds);
  engine.time().timeScale = log.timeScale;
  engine.time().gameSpeed = log.gameSpeed;
  // Last: nothing may draw between this and the first scene's building.
  if (!log.generator.empty()) context.random.restoreState(log.generator);
}

}  // namespace scenes
