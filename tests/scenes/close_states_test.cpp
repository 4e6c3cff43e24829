// What a close keeps of the run, wherever the player is: a battle from its start, a won
// battle or a shop as the run stands, the stage being left while the next one loads, and
// nothing once the run is over or outside a run.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "battle/battle_game_manager.h"
#include "battle/player_unit.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "scenes/scene_flow.h"
#include "scenes/scenes.h"
#include "support/game_fixture.h"

namespace {

class CloseStatesTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    context().profile().init();
    for (int i = 0; i < 4; ++i) context().profile().incPlayCount();  // past the tutorial
    scenes::registerAll(engine_, context());
  }
  scenes::GameFlow& flow() { return *engine_.getSystem<scenes::GameFlow>(); }
  /// A run in Normal at `stage` with 321 gold, in `scene` past its fade-in.
  void enter(const std::string& scene, int stage) {
    context().run.startNew(Mode::Normal, context().profile());
    context().run.setStage(stage);
    context().run.earnGold(321 - context().run.gold());
    engine_.loadSceneNow(scene);
    engine_.stepFrames(130);
  }
  PlayerUnit& hero() { return *engine_.findBehaviour<PlayerUnit>(); }
  engine::Engine engine_;
};

TEST_F(CloseStatesTest, EachPlaceKeepsWhatResumesIt) {
  struct Case {
    const char* where;
    std::function<void()> reach;
    std::optional<int> keptStage;  // none: nothing kept
    int keptGold = 321;
  };
  const Case cases[] = {
      {"in a fight, hurt",
       [this] {
         enter(scene_names::kBattleScene, 6);
         hero().hp = 5;
       },
       5},
      {"a won battle's reward",
       [this] {
         enter(scene_names::kBattleScene, 6);
         engine_.findBehaviour<BattleGameManager>()->stageClear();
         engine_.stepFrames(2);
       },
       6, -1},
      {"the hero fallen",
       [this] {
         enter(scene_names::kBattleScene, 6);
         hero().decreaseHp(10000, {0, -1, 0}, false, true, false);
         engine_.stepFrames(2);
       },
       std::nullopt},
      {"a shop", [this] { enter(scene_names::kShopScene, 7); }, 7},
      {"leaving a shop, the next battle loading",
       [this] {
         enter(scene_names::kShopScene, 7);
         flow().leaveShop();
         engine_.stepFrames(5);
       },
       7},
      {"the title", [this] { enter(scene_names::kTitleScene, 7); }, std::nullopt},
  };
  for (const Case& c : cases) {
    context().profile().resetSuspendData();
    c.reach();
    const bool kept = flow().keepRunOnClose();
    const auto stored = context().profile().getSuspensionData();
    EXPECT_EQ(kept, c.keptStage.has_value()) << c.where;
    EXPECT_EQ(stored.haveSuspension, c.keptStage.has_value()) << c.where;
    if (!c.keptStage) continue;
    EXPECT_EQ(stored.stage, *c.keptStage) << c.where;
    if (c.keptGold >= 0) {
      EXPECT_EQ(stored.gold, c.keptGold) << c.where;
    }
    EXPECT_EQ(stored.hp, stored.hpMax) << c.where << ": HP as the stage began";
  }
}

}  // namespace
