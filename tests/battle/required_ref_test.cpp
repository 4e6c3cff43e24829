/*
 * Tests of what happens when a behaviour starts without the references its template normally
 * supplies. Each case starts a battle, adds an object by hand or from the template, steps a few
 * frames and searches the log for the named references. An incomplete unit is removed, and an
 * incomplete manager is switched off.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/log.h"

namespace battle_test {
namespace {

using RequiredRefTest = BattleFixture;

TEST_F(RequiredRefTest, AUnitWithoutItsTemplatePartsNamesThemAndLeaves) {
  startBattle();
  auto& bare = engine.createObject("Bare");
  engine::Ref<Unit> unit(&bare.addBehaviour<Unit>(battleContext));
  unit->cardId = CardId::Dog1;
  // Clearing here leaves only lines written once the bare unit starts running.
  engine::clearLog();
  engine.stepFrames(2);
  EXPECT_FALSE(unit);
  EXPECT_TRUE(engine::logContains("Unit: required reference spriteObject is not set"));
  EXPECT_TRUE(engine::logContains("Unit: required reference animator is not set"));
  EXPECT_TRUE(engine::logContains("Unit: required reference electricObject is not set"));
}

TEST_F(RequiredRefTest, ATemplateUnitLogsNothing) {
  startBattle();
  engine::clearLog();
  Unit& u = spawn(CardId::Dog1, {20, 0, 0}, true);
  engine.stepFrames(2);
  EXPECT_TRUE(u.started());
  for (const auto& line : engine::logLines()) {
    EXPECT_EQ(line.text.find("required reference"), std::string::npos) << line.text;
  }
}

TEST_F(RequiredRefTest, AManagerWithoutItsPanelsNamesThemOnceAndStaysIdle) {
  engine::clearLog();
  startBattle();
  // A second manager, built without its panels.
  auto& other = engine.createObject("OtherManager");
  auto& idle = other.addBehaviour<BattleGameManager>(battleContext);
  // The hero is supplied, so the panels are what this manager lacks.
  idle.playerObject = hero->gameObject();
  engine.stepFrames(3);
  int lines = 0;
  for (const auto& line : engine::logLines()) {
    // Lines are counted instead of searched for, because over three frames a check repeated on
    // each frame would log more than once.
    lines += line.text == "BattleGameManager: required reference resultPanel is not set" ? 1 : 0;
  }
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(
      engine::logContains("BattleGameManager: required reference gameoverPanel is not set"));
  EXPECT_FALSE(idle.enabled());
  EXPECT_TRUE(idle.spawnOrder.empty());  // the stage was never set up
}

}  // namespace
}  // namespace battle_test
