// One battle frame (units, bullets, circle queries, physics, damage numbers; no drawing) with
// N units, half on each side, standing in a checkerboard so that every unit fights.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <vector>

#include "battle/battle_prefabs.h"
#include "battle/field_view.h"
#include "battle/unit.h"
#include "core/card_catalog.h"
#include "core/game_context.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "presentation/scene_players.h"
#include "presentation/se_manager.h"
#include "screens/hint_board.h"

namespace {

using CardType = CardData::CardType;

CardCatalog benchCatalog() {
  std::vector<CardData> records;
  for (int i = 0; i < kCardIdCount; ++i) {
    CardData d;
    d.cardId = static_cast<CardId>(i);
    d.hpMax = 1000000;  // nobody falls: the field stays at N units
    d.speed = 1;
    d.attackSpeed = 1;
    records.push_back(d);
  }
  // One kind in four shoots, one flies, one holds its ground (frozen body).
  records[static_cast<size_t>(CardId::Monkey1)].cardType = CardType::Shooter;
  records[static_cast<size_t>(CardId::Pheasant1)].cardType = CardType::Flying;
  records[static_cast<size_t>(CardId::Dog1)].isFixedPosition = true;
  return CardCatalog(std::move(records));
}

const CardId kKinds[] = {CardId::Dog1, CardId::Monkey1, CardId::Pheasant1, CardId::Dog2};

struct Field {
  explicit Field(int units) {
    // A first-time hint would pause the battle as soon as a flyer or a back attack shows, and
    // the timed frames would measure a frozen field.
    HintBoard::markAllSeen(store);
    engine::physics::PhysicsWorld::of(engine);
    field_view::install(engine);
    auto& se = engine.createObject("SeManager");
    auto& sounds = se.addBehaviour<SeManager>();
    ScenePlayers::of(engine).effects = &sounds;
    const BattleRefs refs{{}, {}, engine.createObject("MainCanvas"), &sounds};
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(units))));
    for (int i = 0; i < units; ++i) {
      const int x = i % side, y = i / side;
      Unit& u = battle_prefabs::makeUnit(
          engine, context, refs, {static_cast<float>(x) * 0.9f, static_cast<float>(y) * 0.9f, 0});
      u.cardId = kKinds[i % 4];
      u.isFriend = (x + y) % 2 == 0;
    }
  }
  Catalogs catalogs{benchCatalog(), Treasure(), StageTable()};
  engine::MemoryStore store;
  GameContext context{catalogs, store, Language::English};
  engine::Engine engine;
};

size_t heapInUse() { return mallinfo2().uordblks; }

void BM_BattleFrame(benchmark::State& state) {
  const bool wasLogging = engine::setLogToStderr(false);
  const int units = static_cast<int>(state.range(0));
  const size_t before = heapInUse();
  Field field(units);
  field.context.random.seed(7);
  field.engine.useRandom(field.context.random);
  field.engine.stepFrames(120);  // bodies settle, fights and damage numbers under way
  const size_t after = heapInUse();
  auto& world = engine::physics::PhysicsWorld::of(field.engine);
  const auto searchedBefore = world.searchCount();
  for (auto _ : state) field.engine.step(engine::Time::kHeadlessFrameSeconds);
  if (field.engine.time().timeScale == 0) state.SkipWithError("the battle was paused");
  // The foes within a unit's reach: fewer at the edge of a small field than inside a large
  // one, so the work that follows them grows per unit from 50 to 2000 units by their ratio.
  const auto searched = world.searchCount();
  const auto searches = searched.searches - searchedBefore.searches;
  state.counters["found_per_search"] =
      searches == 0 ? 0.0
                    : static_cast<double>(searched.found - searchedBefore.found) /
                          static_cast<double>(searches);
  state.counters["units"] = units;
  // Seconds per unit and frame: flat when the frame's cost grows in step with the field.
  state.counters["per_unit"] = benchmark::Counter(
      units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_unit"] =
      static_cast<double>(after > before ? after - before : 0) / units;
  state.counters["objects"] = static_cast<double>(field.engine.objects().size());
  state.SetComplexityN(units);
  engine::setLogToStderr(wasLogging);
}

BENCHMARK(BM_BattleFrame)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
