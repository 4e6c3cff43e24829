// A boss stage as the player sees it, drawn: the boss's name over its HP bar while it stands,
// then, when it falls, the banner and the fallen boss on the frame before the reward panel
// opens, in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/battle_game_manager.h"
#include "battle/hud/battle_bars.h"
#include "battle/unit.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/tag_manager.h"
#include "engine/platform/png.h"
#include "engine/ui/text.h"
#include "scenes/scenes.h"
#include "support/frontend_fixture.h"
#include "support/run_setup.h"

namespace {

// One language's expectations. The name ends the test's name, so it may hold only letters, digits
// and underscores, and it also keeps the two languages' saved frames apart.
struct Case {
  const char* name;
  Language language;
  const char* banner;
};

class BossMomentTest : public testing_support::FrontendFixture,
                       public testing::WithParamInterface<Case> {
 protected:
  BossMomentTest() {
    width = 720;
    height = 1280;
  }
  void keep(const engine::Bitmap& frame, const std::string& what) {
    // VELMORA_SIDE_FRAMES=DIR keeps the frames to look at.
    if (const char* dir = std::getenv("VELMORA_SIDE_FRAMES")) {
      engine::platform::savePng(frame, std::string(dir) + "/boss-" + what + "-" +
                                           GetParam().name + ".png");
    }
  }
  // Pixels of the banner's gold (0xFFE14D) on the frame.
  static int goldPixels(const engine::Bitmap& frame) {
    int n = 0;
    for (std::uint32_t p : frame.pixels) {
      const engine::Color c = engine::unpackColor(p);
      // 0xFFE14D unpacks to about 1.0, 0.88 and 0.30, and the bounds leave a little room around
      // those values. A clearly paler or darker mix, such as a letter's soft edge, is not counted.
      n += (c.r > 0.95f && c.g > 0.82f && c.g < 0.95f && c.b > 0.2f && c.b < 0.4f) ? 1 : 0;
    }
    return n;
  }
};

TEST_P(BossMomentTest, TheBossIsNamedThenFallsUnderABannerBeforeTheReward) {
  context().profile().init();
  context().language = GetParam().language;
  // The stage is put in place before the scene loads; isBossBattle below confirms that the battle
  // took it up.
  testing_support::setUpRun(context().run, {.stage = 10});
  scenes::registerAll(engine, context());
  engine.loadSceneNow(TagManager::kBattleScene);
  engine.stepFrames(90);
  auto* manager = engine.findBehaviour<BattleGameManager>();
  auto* bars = engine.findBehaviour<BattleBars>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(bars, nullptr);
  ASSERT_TRUE(manager->isBossBattle);
  // at(0) throws on an empty list, so a battle without its boss fails here instead of reading past
  // the end.
  Unit* boss = manager->bossObjList.at(0)->getBehaviour<Unit>();
  EXPECT_EQ(bars->bossShown(), boss->card().getCardName(GetParam().language));
  EXPECT_TRUE(bars->bossBar->activeSelf());
  const engine::Bitmap standing = draw();
  keep(standing, "standing");

  // HP is written directly, without a hit, so the battle has to notice the death during the next
  // frames. After 20 of them the banner must be up and the reward panel still closed.
  boss->hp = 0;
  engine.stepFrames(20);
  EXPECT_TRUE(bars->bossDefeated());
  ASSERT_TRUE(bars->banner->activeSelf());
  EXPECT_EQ(bars->banner->getBehaviour<engine::ui::Text>()->text, GetParam().banner);
  EXPECT_FALSE(manager->resultPanel->activeSelf());
  const engine::Bitmap falling = draw();
  keep(falling, "falling");
  // Gold that the scene shows anyway counts in both frames, so the 2000 extra pixels have to come
  // from something new.
  EXPECT_GT(goldPixels(falling), goldPixels(standing) + 2000) << "the banner is drawn";

  // That makes 130 frames since the death: the panel has taken over and the banner is gone.
  engine.stepFrames(110);
  EXPECT_TRUE(manager->resultPanel->activeSelf());
  EXPECT_FALSE(bars->banner->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Languages, BossMomentTest,
                         testing::Values(Case{"english", Language::English, "Boss defeated!"},
                                         Case{"japanese", Language::Japanese, "ボス撃破!"}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
