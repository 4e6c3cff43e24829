// What is left of a battle, shown over the field: the enemies left on an ordinary stage, the
// boss's name and HP on a boss stage, the moment the boss falls before the reward panel, and
// the words of a chest that got away.
#include "battle/hud/battle_bars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_effects.h"
#include "battle/floating_texts.h"
#include "battle_fixture.h"
#include "engine/render/sprite.h"
#include "engine/ui/gauge.h"
#include "engine/ui/text.h"

namespace battle_test {
namespace {

// Checks the battle's HUD by running a real battle a few frames at a time. The tests that need the
// bars add them after startBattle, because addBars hands over the manager created there. They then
// change the manager or a unit directly and step the engine, since the bars catch up with the
// battle while frames run. The chest test needs no bars and reads the cue texts in the engine
// instead.
class BattleBarsTest : public BattleFixture {
 protected:
  // The bars as the battle scene builds them: panels with a text and a gauge, and a banner.
  BattleBars& addBars() {
    // Both panels start hidden, so one found active later was switched on by the bars. The child
    // names matter: textOf and gaugeOf look their children up by name and expect them to exist.
    auto panel = [this](const char* name, const char* label) -> engine::GameObject& {
      auto& o = engine.createObject(name, canvasObject);
      engine.createObject(label, &o).addBehaviour<engine::ui::Text>();
      auto& gauge = engine.createObject("Gauge", &o).addBehaviour<engine::ui::Gauge>();
      (void)gauge;
      o.setActive(false);
      return o;
    };
    auto& wave = panel("EnemiesLeft", "Label");
    auto& boss = panel("BossBar", "Name");
    auto& banner = engine.createObject("BossDefeated", canvasObject);
    banner.addBehaviour<engine::ui::Text>();
    banner.setActive(false);
    auto& bars = engine.createObject("Bars").addBehaviour<BattleBars>(battleContext, false);
    bars.manager = manager;
    bars.sounds = sounds;
    bars.waveBar = wave;
    bars.bossBar = boss;
    bars.banner = banner;
    return bars;
  }
  static std::string textOf(const engine::ObjectRef& panel, const char* child) {
    return panel->findChild(child)->getBehaviour<engine::ui::Text>()->text;
  }
  static float gaugeOf(const engine::ObjectRef& panel) {
    return panel->findChild("Gauge")->getBehaviour<engine::ui::Gauge>()->value();
  }
  bool resultShown() const { return manager->resultPanel->activeSelf(); }
  // Searches afresh by object name at each call, so null means the falling picture is either not
  // made yet or already removed.
  engine::GameObject* fallenBoss() const {
    for (auto* s : engine.findBehaviours<engine::Sprite>()) {
      if (s->gameObject().name() == "FallenBoss") return &s->gameObject();
    }
    return nullptr;
  }
};

TEST_F(BattleBarsTest, AnOrdinaryStageCountsTheEnemiesLeftDown) {
  startBattle();
  BattleBars& bars = addBars();
  engine.stepFrames(1);
  const int total = manager->remainEnemy;
  ASSERT_GT(total, 0);
  EXPECT_EQ(bars.enemiesLeftShown(), total);
  EXPECT_TRUE(bars.waveBar->activeSelf());
  EXPECT_FALSE(bars.bossBar->activeSelf());
  EXPECT_EQ(textOf(bars.waveBar, "Label"), "Enemies left: " + std::to_string(total));
  EXPECT_FLOAT_EQ(gaugeOf(bars.waveBar), 1);
  manager->decRemainEnemy();
  engine.stepFrames(1);
  EXPECT_EQ(textOf(bars.waveBar, "Label"), "Enemies left: " + std::to_string(total - 1));
  // With 4 enemies at first, one down gives 3 / 4 = 0.75. Without the cast the integer division
  // would give 0.
  EXPECT_FLOAT_EQ(gaugeOf(bars.waveBar), static_cast<float>(total - 1) / total);
}

TEST_F(BattleBarsTest, TheBossIsNamedOverItsHpAndFallsWithSoundAndBannerBeforeTheReward) {
  goToStage(10);
  // All three candidates get the same record, so the test need not know which of them the stage
  // puts first in bosses. The records must be changed before startBattle.
  for (CardId id : {CardId::PheasantBoss1, CardId::OctopusBoss1, CardId::DogBoss1}) {
    rec(id).speed = 0;
    rec(id).hpMax = 500;
    rec(id).cardNameEng = "Big Boss";
    rec(id).sprite = "card.Dog1";
  }
  rec(CardId::Cat1).attackSpeed = 1000;
  startBattle();
  BattleBars& bars = addBars();
  engine.stepFrames(1);
  Unit* boss = manager->bosses.at(0)->getBehaviour<Unit>();
  EXPECT_FALSE(bars.waveBar->activeSelf());
  ASSERT_TRUE(bars.bossBar->activeSelf());
  EXPECT_EQ(bars.bossShown(), "Big Boss");
  EXPECT_EQ(textOf(bars.bossBar, "Name"), "Big Boss");
  boss->decreaseHp(125, {0, -1, 0}, false, true, false);
  engine.stepFrames(1);
  // Makes sure the hit counted, as a full gauge would prove nothing. The gauge is then compared
  // with the HP really left: 375 of 500 would read 0.75.
  ASSERT_LT(boss->hp, 500);
  EXPECT_FLOAT_EQ(gaugeOf(bars.bossBar), static_cast<float>(boss->hp) / 500);
  EXPECT_EQ(played("boss_defeated"), 0);

  boss->hp = 0;
  engine.stepFrames(2);
  EXPECT_TRUE(bars.bossDefeated());
  EXPECT_FALSE(bars.bossBar->activeSelf());
  EXPECT_EQ(played("boss_defeated"), 1);
  ASSERT_TRUE(bars.banner->activeSelf());
  EXPECT_EQ(bars.banner->getBehaviour<engine::ui::Text>()->text, "Boss defeated!");
  engine::GameObject* fallen = fallenBoss();
  ASSERT_NE(fallen, nullptr);
  EXPECT_EQ(fallen->getBehaviour<engine::Sprite>()->picture, "card.Dog1");
  EXPECT_FALSE(resultShown());
  // The moment is sampled at about 0.8, 1.4 and 2.1 seconds: tipping, then picture gone but no
  // reward yet, then reward shown and banner hidden.
  seconds(0.8f);
  EXPECT_GT(std::abs(fallen->localRotation()), 45) << "tipping over";
  seconds(0.6f);
  EXPECT_EQ(fallenBoss(), nullptr);
  EXPECT_FALSE(resultShown()) << "the moment comes before the reward";
  seconds(0.7f);
  EXPECT_TRUE(resultShown());
  EXPECT_FALSE(bars.banner->activeSelf());
  EXPECT_EQ(played("boss_defeated"), 1);
}

TEST_F(BattleBarsTest, AChestThatGetsAwaySaysSo) {
  startBattle();
  engine.stepFrames(1);
  Unit* chest = manager->treasureBox->getBehaviour<Unit>();
  ASSERT_NE(chest, nullptr);
  chest->vanishUnit(0.5f);
  // 36 frames, a little past the 30 that the half second of vanishing takes. The chest is
  // destroyed by then, so its pointer must not be used below.
  seconds(0.6f);
  std::vector<std::string> shown;
  for (auto* cue : engine.findBehaviours<HitCue>()) {
    if (cue->gameObject().activeInHierarchy()) shown.push_back(cue->text);
  }
  EXPECT_EQ(shown, std::vector<std::string>{"The chest got away!"});
  EXPECT_FALSE(manager->treasureBox);
}

}  // namespace
}  // namespace battle_test
