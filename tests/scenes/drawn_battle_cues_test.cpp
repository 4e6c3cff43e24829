// The battle's cues as the player sees them, drawn in both languages: on a boss stage the boss's
// name over its HP bar while it stands, then the banner and the fallen boss before the reward
// panel opens; on an ordinary stage the arrow and the words that point at a shooter hurting the
// hero from afar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/battle_game_manager.h"
#include "battle/field_view.h"
#include "battle/hud/attacker_marker.h"
#include "battle/hud/battle_bars.h"
#include "battle/unit.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "engine/platform/png.h"
#include "engine/ui/text.h"
#include "scenes/scenes.h"
#include "support/frontend_fixture.h"
#include "support/run_setup.h"

namespace {

struct Case {
  const char* name;
  Language language;
  const char* banner;
  const char* fromTheLeft;
};

class DrawnBattleTest : public testing_support::FrontendFixture,
                        public testing::WithParamInterface<Case> {
 protected:
  DrawnBattleTest() {
    width = 720;
    height = 1280;
  }
  void keep(const engine::Bitmap& frame, const std::string& what) {
    // VELMORA_SIDE_FRAMES=DIR keeps the frames to look at.
    if (const char* dir = std::getenv("VELMORA_SIDE_FRAMES")) {
      engine::platform::savePng(
          frame, std::string(dir) + "/battle-" + what + "-" + GetParam().name + ".png");
    }
  }
  // Pixels of the banner's gold (0xFFE14D) on the frame.
  static int goldPixels(const engine::Bitmap& frame) {
    int n = 0;
    for (std::uint32_t p : frame.pixels) {
      const engine::Color c = engine::unpackColor(p);
      n += (c.r > 0.95f && c.g > 0.82f && c.g < 0.95f && c.b > 0.2f && c.b < 0.4f) ? 1 : 0;
    }
    return n;
  }
};

TEST_P(DrawnBattleTest, TheBossIsNamedThenFallsUnderABannerBeforeTheReward) {
  context().profile().init();
  context().language = GetParam().language;
  testing_support::setUpRun(context().run, {.stage = 10});
  scenes::registerAll(engine, context());
  engine.loadSceneNow(scene_names::kBattleScene);
  engine.stepFrames(90);
  auto* manager = engine.findBehaviour<BattleGameManager>();
  auto* bars = engine.findBehaviour<BattleBars>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(bars, nullptr);
  ASSERT_TRUE(manager->isBossBattle);
  Unit* boss = manager->bosses.at(0)->getBehaviour<Unit>();
  EXPECT_EQ(bars->bossShown(), boss->card().getCardName(GetParam().language));
  EXPECT_TRUE(bars->bossBar->activeSelf());
  const engine::Bitmap standing = draw();
  keep(standing, "standing");

  boss->hp = 0;
  engine.stepFrames(20);
  EXPECT_TRUE(bars->bossDefeated());
  ASSERT_TRUE(bars->banner->activeSelf());
  EXPECT_EQ(bars->banner->getBehaviour<engine::ui::Text>()->text, GetParam().banner);
  EXPECT_FALSE(manager->resultPanel->activeSelf());
  const engine::Bitmap falling = draw();
  keep(falling, "falling");
  EXPECT_GT(goldPixels(falling), goldPixels(standing) + 2000) << "the banner is drawn";

  engine.stepFrames(110);
  EXPECT_TRUE(manager->resultPanel->activeSelf());
  EXPECT_FALSE(bars->banner->activeSelf());
}

TEST_P(DrawnBattleTest, AShooterHurtingTheHeroFromAfarIsPointedAtAndNamed) {
  context().profile().init();
  context().language = GetParam().language;
  scenes::registerAll(engine, context());
  engine.loadSceneNow(scene_names::kBattleScene);
  engine.stepFrames(90);
  auto* manager = engine.findBehaviour<BattleGameManager>();
  auto* marker = engine.findBehaviour<AttackerMarker>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(marker, nullptr);
  // The stage's own enemies and chest away: one squirrel alone, left of the hero, out of its
  // reach and in its own.
  for (Unit* u : engine.allListed<Unit>()) {
    if (u->cardId != CardId::Player) u->gameObject().destroy();
  }
  manager->remainEnemy = 99;
  const engine::Vec3 hero = manager->playerObject->position();
  int cost = 0;
  manager->summonUnit({hero.x - 3.6f, hero.y + 0.4f, 0}, CardId::Squirrel1, cost, false, false);
  for (int i = 0; i < 600 && !marker->showing(); ++i) engine.stepFrames(1);
  ASSERT_TRUE(marker->showing());
  EXPECT_EQ(marker->shownWords(), GetParam().fromTheLeft);
  engine.stepFrames(6);
  const engine::Bitmap frame = draw();
  keep(frame, "hurt");
  // The arrow, in the enemies' orange-red, beside the hero on the squirrel's side.
  const engine::Vec2 at = field_view::worldToScreen(engine, marker->arrow->position());
  EXPECT_LT(at.x, field_view::worldToScreen(engine, hero).x);
  int orange = 0;
  for (int dy = -12; dy <= 12; ++dy) {
    for (int dx = -12; dx <= 12; ++dx) {
      const int x = static_cast<int>(at.x) + dx, y = frame.height - 1 - static_cast<int>(at.y) + dy;
      const engine::Color c = engine::unpackColor(frame.at(x, y));
      orange += (c.r > 0.9f && c.g > 0.3f && c.g < 0.5f && c.b < 0.35f) ? 1 : 0;
    }
  }
  EXPECT_GT(orange, 40);
  EXPECT_TRUE(marker->words->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DrawnBattleTest,
    testing::Values(Case{"english", Language::English, "Boss defeated!", "from the left, Squirrel"},
                    Case{"japanese", Language::Japanese, "ボス撃破!", "左から リス"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
