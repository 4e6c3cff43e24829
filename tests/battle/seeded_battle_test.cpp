// A whole battle from a fixed seed, played headless with the shipped catalogs, must end the same
// way on every build: the figures below were recorded from the battle loop before it was made
// faster (and again, from the slow loop, whenever the battle itself changed: entry markers, the
// shakes' and the music pick's own random stream, the tuned data), so any change to who targets
// whom, or when, shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

#include "battle/battle_game_manager.h"
#include "battle/deck_control.h"
#include "battle/unit.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/store.h"
#include "scenes/scenes.h"
#include "screens/hint_board.h"
#include "support/game_fixture.h"

namespace {

struct Outcome {
  int endFrame = -1;
  int friends = 0;
  int enemies = 0;
  int heroHp = 0;
  long survivorHp = 0;  // the HP of every unit left, the hero's included
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "{end " << o.endFrame << ", friends " << o.friends << ", enemies " << o.enemies
            << ", hero " << o.heroHp << ", hp " << o.survivorHp << "}";
}

// Plays `stage` from `seed`, a card from the next slot every half second at a spot that moves
// along the field, until the battle ends.
Outcome playSeededBattle(std::uint64_t seed, int stage) {
  engine::MemoryStore store;
  SaveData(store).init();
  HintBoard::markAllSeen(store);  // a first-time hint would wait for a tap
  GameContext context(testing_support::shippedCatalogs(), store, Language::English);
  context.run = RunState(context.treasures());
  context.run.setStage(stage);
  context.random.seed(seed);
  engine::Engine engine;
  engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
  engine.addSystem(std::make_unique<engine::Input>());
  scenes::registerAll(engine, context);
  engine.loadSceneNow(scene_names::kBattleScene);
  auto* manager = engine.findBehaviour<BattleGameManager>();
  auto* deck = engine.findBehaviour<DeckControl>();
  Outcome out;
  if (!manager || !deck) return out;
  constexpr int kMaxFrames = 60 * 300;
  for (int frame = 1; frame <= kMaxFrames; ++frame) {
    engine.stepFrames(1);
    if (manager->isGameEnd) {
      out.endFrame = frame;
      break;
    }
    if (frame % 30 == 0) {
      const int n = frame / 30;
      deck->playCard(n % 3, {static_cast<float>(n % 7) * 0.8f - 2.4f, -1.5f, 0});
    }
  }
  for (auto* u : engine.findBehaviours<Unit>()) {
    if (u->cardId == CardId::Player) continue;
    (u->isFriend ? out.friends : out.enemies) += 1;
    out.survivorHp += u->hp;
  }
  out.heroHp = context.run.hp();
  out.survivorHp += out.heroHp;
  return out;
}

TEST(SeededBattle, EndsExactlyAsRecorded) {
  const bool logging = engine::setLogToStderr(false);
  struct Case {
    std::uint64_t seed;
    int stage;
    Outcome recorded;
  };
  const Case cases[] = {
      {7, 1, {1494, 1, 0, 64, 78}},
      {11, 4, {1895, 2, 0, 46, 68}},
      {23, 10, {1582, 1, 6, 54, 130}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", stage " << c.stage);
    const Outcome o = playSeededBattle(c.seed, c.stage);
    EXPECT_GT(o.endFrame, 0) << "the battle never ended";
    EXPECT_EQ(o, c.recorded);
  }
  engine::setLogToStderr(logging);
}

}  // namespace
