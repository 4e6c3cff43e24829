/*
 * Turns the run's global counters into a score: fromRun() takes a snapshot of them, and total()
 * and rubies() work from that snapshot alone, so later changes to the globals do not alter it.
 */
#include "screens/run_score.h"

#include "core/global_parameter.h"
#include "core/stage_table.h"

RunScore RunScore::fromRun() {
  RunScore s;
  s.stageNum = GlobalParameter::getStageNum();
  s.treasures = static_cast<int>(GlobalParameter::playerTreasureList.size());
  s.hpMax = GlobalParameter::getHPMax();
  s.gold = GlobalParameter::getGold();
  s.noDamageZako = GlobalParameter::noDamageZako;
  s.noDamageBoss = GlobalParameter::noDamageBoss;
  s.buyLifeCount = GlobalParameter::buyLifeCount;
  s.buyUpgradeCount = GlobalParameter::buyUpgradeCount;
  s.buyDeleteCount = GlobalParameter::buyDeleteCount;
  s.playMode = GlobalParameter::playMode;
  s.isNoRuby = GlobalParameter::isNoRuby;
  s.isSumoguri = GlobalParameter::isSumoguri;
  s.isContinue = GlobalParameter::isContinue;
  // Judged from the copies just taken, so playMode and stageNum have to be filled in first.
  s.cleared = StageTable::isGameClear(s.playMode, s.stageNum);
  return s;
}

int RunScore::base() const {
  return stageNum * 30 + treasures * 10 + hpMax + gold + noDamageZako * 30 + noDamageBoss * 150;
}

int RunScore::modeMultiplier() const {
  return playMode == Mode::Hard || playMode == Mode::HardNoPower ? 2 : 1;
}

int RunScore::releaseMultiplier() const {
  if (!isNoRuby) return 1;
  return isSumoguri ? 3 : 2;
}

int RunScore::clearBonus() const {
  if (!cleared) return 0;
  return 1000 + (buyLifeCount == 0 ? 1000 : 0) + (buyUpgradeCount == 0 ? 500 : 0) +
         (buyDeleteCount == 0 ? 500 : 0);
}

// A base of 790 in a hard mode with the triple release factor gives 4740; a clear without
// purchases adds 3000, making 7740.
int RunScore::total() const {
  return base() * modeMultiplier() * releaseMultiplier() + clearBonus();
}

// Both divisions drop the remainder: a total of 1000 pays 50, or 16 after a continue.
int RunScore::rubies() const {
  int r = total() / 20;
  return isContinue ? r / 3 : r;
}
