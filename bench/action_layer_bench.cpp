// What a bot pays each time it asks the action layer: the list of accepted actions in a
// battle (every shown button's cover check, each slot's field check) and one refused card.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/player_unit.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/store.h"
#include "play/action_layer.h"
#include "scenes/scenes.h"
#include "services/platform_services.h"

namespace {

struct Battle {
  Battle() {
    engine::setLogToStderr(false);
    context.random.seed(7);
    context.profile().init();
    engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
    engine.addSystem(std::make_unique<engine::Input>());
    services::install(engine, services::PlatformServices::unavailable());
    scenes::registerAll(engine, context);
    SaveData profile = context.profile();
    for (int i = 0; i < 5; ++i) profile.incPlayCount();  // past the first-run talks
    context.run.startNew(SaveData::Mode::Normal, context.profile());
    engine.loadSceneNow(scene_names::kBattleScene);
    engine.stepFrames(140);
  }
  Catalogs catalogs = Catalogs::load();
  engine::MemoryStore store;
  GameContext context{catalogs, store, Language::English};
  engine::Engine engine;
};

/// Arg 1: the hero can pay every card, so each slot is listed.
void availableInBattle(benchmark::State& state) {
  Battle battle;
  play::ActionLayer& layer = play::actionLayer(battle.engine);
  PlayerUnit* hero = battle.engine.findBehaviour<PlayerUnit>();
  size_t count = 0;
  for (auto _ : state) {
    if (hero) hero->energy = state.range(0) ? 10.f : 0.f;
    auto all = layer.available();
    count = all.size();
    benchmark::DoNotOptimize(all);
  }
  state.counters["actions"] = static_cast<double>(count);
}
BENCHMARK(availableInBattle)->Arg(0)->Arg(1);

void refusedCardInBattle(benchmark::State& state) {
  Battle battle;
  play::ActionLayer& layer = play::actionLayer(battle.engine);
  // Far off the field: refused after the slot and point checks.
  const play::Action card = play::PlayCard{0, 0, -100};
  for (auto _ : state) benchmark::DoNotOptimize(layer.issue(card));
}
BENCHMARK(refusedCardInBattle);

}  // namespace
