/*
 * Runs the hero as a unit whose HP lives in the run. The shared unit code works on `hp`, a copy:
 * decreaseHp writes its result to the run, and update reads the run back at the end of each frame
 * that is not stopped. Energy starts and refills by the energy rules, and stops filling once the
 * battle has ended although the unit still steps.
 */
#include "battle/player_unit.h"

#include <algorithm>

#include "battle/battle_effects.h"
#include "battle/battle_host.h"
#include "battle/hero_hit_log.h"
#include "battle/hud/camera_shake.h"
#include "core/game_context.h"
#include "engine/animation/animator.h"
#include "engine/delay_method.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "presentation/se_manager.h"
#include "rules/damage.h"

void PlayerUnit::start() {
  cardId = CardId::Player;
  isFriend = true;
  Unit::start();
  if (hpUI) battle_effects::addLastHitChunk(*hpUI.get());
  // Must follow Unit::start, which fills hp to the maximum: a run at 30 of 80 HP would otherwise
  // open the battle at 80.
  hp = context->run.hp();
  const rules::TreasureEffects& effects = context->run.effects();
  energyRateFactor = rules::startEnergyRate(effects);
  energy = rules::startEnergy(effects);
}

void PlayerUnit::update() {
  auto* battle = battleHost.get();
  if (battle && battle->battleStopped()) return;
  unitStep();
  const float rate = rules::energyRate(energyRateFactor, hp, context->run.effects());
  if (!battle || !battle->battleEnded()) {
    energy = rules::fillEnergy(energy, rate, time().deltaTime);
  }
  hp = context->run.hp();
}

// Does not refuse a cost above the energy: 2 energy paying 5 ends at 0, so the caller must check
// first.
void PlayerUnit::decreaseEnergy(float cost) {
  energy -= cost;
  if (energy <= 0) {
    energy = 0;
    engine::logInfo("PlayerUnit: energy underflow, held at zero");
  }
}

void PlayerUnit::increaseEnergy(float val) { energy = rules::gainEnergy(energy, val); }

int PlayerUnit::decreaseHp(int damage, engine::Vec3 attackDir, bool isShot, bool ignoresBarrier,
                           bool isPoison) {
  const int before = hp;
  const int left = Unit::decreaseHp(damage, attackDir, isShot, ignoresBarrier, isPoison);
  context->run.setHp(left);
  if (left < before) {
    if (auto* camera = engine::Camera::main(engine())) {
      if (auto* shake = camera->gameObject().getBehaviour<CameraShake>()) shake->kick();
    }
  }
  // The log is installed with the game's scenes (adding a system here could be mid-loop).
  auto* log = engine().getSystem<HeroHitLog>();
  // A blow that costs no HP leaves no entry, shake or lastHurt, yet heroWasHit is still called
  // below.
  if (log && before != left) {
    log->record({0, hitSource, before - left, !isPoison && rules::isBackAttack(unitDir, attackDir),
                 isPoison, left});
  }
  if (left < before && !isPoison && hitSource != CardId::Player && hitFromKnown) {
    lastHurt = {lastHurt.count + 1, hitSource, hitFrom};
  }
  // Attackers set these just before they call, so they are cleared after each blow; otherwise a
  // later one that names no source would be put down to the last attacker.
  hitSource = CardId::Player;
  hitFromKnown = false;
  if (auto* battle = battleHost.get()) battle->heroWasHit();
  return left;
}

void PlayerUnit::deadPlayerAct() {
  if (hpUI) hpUI->setActive(false);
  playSe(deadSe);
  isDead = true;
  animationSpeed = 1;
  animator->setBool("isDead", true);
  animator->speed = 1;
  engine::Ref<PlayerUnit> self(this);
  DelayMethod::delay(*this, 1, [self] {
    if (!self) return;
    PlayerUnit& u = *self.get();
    u.gameObject().setActive(false);
    u.playSe(u.deathSe);
    u.spawnDeathBurst();
  });
}
