#include "battle/player_unit.h"

#include <algorithm>

#include "battle/battle_game_manager.h"
#include "battle/treasures_owned.h"
#include "core/delay_method.h"
#include "core/global_parameter.h"
#include "core/tag_manager.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "presentation/se_manager.h"

namespace {
constexpr int kLowHp = 20;
}

void PlayerUnit::start() {
  cardId = CardId::PLAYER;
  isFriend = true;
  Unit::start();
  hp = GlobalParameter::getHP();
  if (owns(TreasureId::GreenTea)) energyPoolHosei += 0.1f;
  if (owns(TreasureId::EnergyDrink)) energy += 1;
}

void PlayerUnit::update() {
  auto* gm = battleGameManager.get();
  if (gm && gm->isStopGame) return;
  unitStep();
  float rate = energyPoolHosei;
  if (hp <= kLowHp && owns(TreasureId::SportsDrink)) rate += 0.2f;
  if (owns(TreasureId::Gyokuro)) rate += 0.2f;
  if (!gm || !gm->isGameEnd) {
    energy = std::min(energy + rate * time().deltaTime / ENERGY_KEISUU, ENERGY_MAX);
  }
  hp = GlobalParameter::getHP();
}

void PlayerUnit::decreaseEnergy(float cost) {
  energy -= cost;
  if (energy <= 0) {
    energy = 0;
    engine::logInfo("エナジーアンダーフロー");
  }
}

void PlayerUnit::increaseEnergy(float val) { energy = std::min(energy + val, ENERGY_MAX); }

int PlayerUnit::decreaseHp(int damage, engine::Vec3 attackDir, bool isShot, bool isIgnoreBarrier,
                           bool isPoison) {
  const int left = Unit::decreaseHp(damage, attackDir, isShot, isIgnoreBarrier, isPoison);
  GlobalParameter::setHP(left);
  if (auto* o = engine().find(TagManager::GAME_MANAGER_TAG)) {
    if (auto* gm = o->getBehaviour<BattleGameManager>()) gm->isNodamage = false;
  }
  return left;
}

void PlayerUnit::deadPlayerAct() {
  if (hpUI) hpUI->setActive(false);
  playSe(deadSe);
  isDead = true;
  animationSpeed = 1;
  if (auto* a = animator.get()) {
    a->setBool("isDead", true);
    a->speed = 1;
  }
  engine::Ref<PlayerUnit> self(this);
  DelayMethod::delay(*this, 1, [self] {
    if (!self) return;
    PlayerUnit& u = *self.get();
    u.gameObject().setActive(false);
    u.playSe(u.deathSe);
    u.spawnDeathBurst();
  });
}
