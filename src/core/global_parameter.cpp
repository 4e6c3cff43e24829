#include "core/global_parameter.h"

#include "core/treasure.h"

int GlobalParameter::getStageNum() { return stageNum; }
void GlobalParameter::nextStageNum() { stageNum += 1; }
int GlobalParameter::getHP() { return hp; }

void GlobalParameter::subHP(int val) {
  hp -= val;
  if (hp < 0) hp = 0;
}

void GlobalParameter::addHP(int val) {
  hp += val;
  if (hp > hpMax) hp = hpMax;
}

void GlobalParameter::setHP(int val) { hp = val; }
int GlobalParameter::getHPMax() { return hpMax; }

void GlobalParameter::addHPMax(int val) {
  hpMax += val;
  addHP(val);
}

int GlobalParameter::getGold() { return gold; }

void GlobalParameter::subGold(int val) {
  gold -= val;
  if (gold < 0) gold = 0;
}

void GlobalParameter::addGold(int val) { gold += val; }

void GlobalParameter::resteAll(Mode mode) {
  decklist = defaultDeckList;
  playerTreasureList.clear();
  bool hard = mode == Mode::Hard || mode == Mode::HardNoPower;
  hpMax = hp = hard ? INIT_HP_HARD : INIT_HP_NORMAL;
  gold = INIT_GOLD;
  buyLifeCount = buyUpgradeCount = buyDeleteCount = 0;
  shopNotAppear = noDamageZako = noDamageBoss = addPower = 0;
  playMode = mode;
  isNoRuby = true;
  if (mode == Mode::Normal || mode == Mode::Hard) {
    isNoRuby = false;
    SaveData save;
    addHPMax(save.getReleasedCount(StatusUpId::Life) * 10);
    addPower = save.getReleasedCount(StatusUpId::Power);
    gold += save.getReleasedCount(StatusUpId::Gold) * 100;
    for (TreasureId id : save.getReleasedTreasureList()) Treasure::addPlayerTreasure(id);
    stageNum = 1;
  } else {
    stageNum = 0;
  }
  isContinue = false;
  isSumoguri = true;
}

void GlobalParameter::deploySuspendData(const SuspensionData& s) {
  stageNum = s.stage;
  hp = s.hp;
  hpMax = s.hpMax;
  gold = s.gold;
  buyLifeCount = s.buyLifeCount;
  buyUpgradeCount = s.buyUpgradeCount;
  buyDeleteCount = s.buyDeleteCount;
  shopNotAppear = s.shopNotAppear;
  noDamageZako = s.noDamageZako;
  noDamageBoss = s.noDamageBoss;
  addPower = s.addPower;
  playMode = s.playMode;
  isNoRuby = s.isNoRuby;
  decklist = s.decklist;
  playerTreasureList = s.playerTreasureList;
  isContinue = SaveData::getIsContinue();
  isSumoguri = SaveData::getIsSumoguri();
}

SuspensionData GlobalParameter::convertSuspendData() {
  SuspensionData s;
  s.haveSuspension = true;
  s.stage = stageNum;
  s.hpMax = hpMax;
  s.hp = hp;
  s.gold = gold;
  s.buyLifeCount = buyLifeCount;
  s.buyUpgradeCount = buyUpgradeCount;
  s.buyDeleteCount = buyDeleteCount;
  s.shopNotAppear = shopNotAppear;
  s.noDamageZako = noDamageZako;
  s.noDamageBoss = noDamageBoss;
  s.addPower = addPower;
  s.playMode = playMode;
  s.isNoRuby = isNoRuby;
  s.decklist = decklist;
  s.playerTreasureList = playerTreasureList;
  SaveData::setIsContinue(isContinue);
  SaveData::setIsSumoguri(isSumoguri);
  return s;
}

void GlobalParameter::buffContinueData() {
  buffHpMax = hpMax;
  buffGold = gold;
  buffPlayerTreasureList = playerTreasureList;
}

void GlobalParameter::deployContinueData() {
  hpMax = buffHpMax;
  hp = hpMax;
  gold = buffGold;
  playerTreasureList = buffPlayerTreasureList;
}

void GlobalParameter::resetToProcessStart() {
  stageNum = 1;
  hp = hpMax = 70;
  gold = 100;
  buyLifeCount = buyUpgradeCount = buyDeleteCount = 0;
  shopNotAppear = noDamageZako = noDamageBoss = addPower = 0;
  playMode = Mode::Normal;
  isNoRuby = isSumoguri = isContinue = false;
  decklist = defaultDeckList;
  playerTreasureList.clear();
  buffHpMax = 70;
  buffGold = 100;
  buffPlayerTreasureList.clear();
}
