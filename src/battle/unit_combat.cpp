// Taking hits, healing, poison, sleep, barrier, vanishing and death.
#include <algorithm>

#include "battle/battle_host.h"
#include "battle/damage_color.h"
#include "battle/unit.h"
#include "core/game_context.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "play/hints.h"
#include "rules/combat.h"
#include "rules/damage.h"

using CardType = CardData::CardType;
using engine::Vec3;

namespace {
// Tint that a poisoned picture passes through before it returns to white.
constexpr engine::Color kMagenta{1, 0, 1, 1};

// Null both for an unset reference and for an object without a Graphic, so callers need a single
// check.
engine::Graphic* graphicOf(const engine::ObjectRef& ref) {
  return ref ? ref->getBehaviour<engine::Graphic>() : nullptr;
}
}  // namespace

// Lowers hp by the value rules::computeHit works out and returns what is left. hp stops at 0 and
// dead() is not called from here. While the battle is paused, or before the card is looked up, the
// hit has no effect.
int Unit::decreaseHp(int damage, Vec3 attackDir, bool isShot, bool ignoresBarrier, bool isPoison) {
  if (!unitData || battlePaused()) return hp;
  const rules::TreasureEffects& effects = context->run.effects();
  rules::HitInput in;
  in.damage = damage;
  in.boxBonus = card().abilities.isChest && !isPoison ? effects.boxDamageBonus : 0;
  in.flyingShot = isFlying() && isShot;
  in.victimDir = unitDir;
  in.attackDir = attackDir;
  in.backAttackMultiplier = effects.backAttackMultiplier;
  // Read before the shell is renewed below, so the hit that raises a shell is not itself halved by
  // it.
  in.halvedByBarrier = !ignoresBarrier && barrier > 0;
  const rules::HitResult r = rules::computeHit(in);
  if (!isFriend && rules::isBackAttack(unitDir, attackDir))
    hints::notice(engine(), *context, HintId::BackAttack);

  // Hits that ignore the barrier, poison ticks among them, do not renew the shell.
  if (card().abilities.shellWhenHit && !ignoresBarrier) {
    barrier = rules::shellBarrierAfterHit(barrier, isFriend, effects);
  }
  hp = std::max(hp - r.val, 0);
  if (r.val > 0) unhurtClock = 0;
  showHitFeedback(r.val, in.flyingShot, rules::isBackAttack(in.victimDir, in.attackDir));

  // A second hit can land during the 0.5 s shake. The old tween is killed and x and y go back to
  // 0, otherwise the new shake would start from a displaced picture. z is kept.
  if (damageTweener) damageTweener->kill();
  spriteObject->setLocalPosition({0, 0, spriteObject->localPosition().z});
  engine::ObjectRef sprite = spriteObject;
  damageTweener = engine::doShakePosition(*sprite.get(), 0.5f, 0.1f, 10, 90, false);
  damageTweener->onComplete([sprite] {
    if (sprite) sprite->setLocalPosition({0, 0, sprite->localPosition().z});
  });
  showDamageUi(r.val, damageLook(isFriend, r.hitClass, isPoison));
  return hp;
}

// The number shown is the full val even when the cap cuts it: at 95 of 100, a heal of 10 gives 100
// and shows 10. The hero's result is also written back to the run.
void Unit::increaseHp(int val) {
  if (!unitData) return;
  hp = std::min(hp + val, maxHp());
  showDamageUi(val, healLook());
  playSe(lifeUpSe);
  if (cardId == CardId::Player) context->run.setHp(hp);
}

void Unit::increasePoison(int val) {
  poison += val;
  engine::Graphic* g = graphicOf(spriteObject);
  if (!g) return;
  auto s = engine::sequence(*spriteObject.get());
  s->append(engine::doColor(*g, kMagenta, 0.5f));
  s->append(engine::doColor(*g, engine::Color::white(), 0.5f));
}

void Unit::countTimeStatus(float dt) {
  // A tick lands as an ordinary hit with no direction that passes through the barrier.
  if (const int tick = rules::poisonTick(poison, poisonTimer, dt); tick != 0) {
    decreaseHp(tick, {0, 0, 0}, false, true, true);
  }

  sleep -= dt;
  // With 0.01 s of sleep left and a step of 0.016 s the value falls below zero, so the pose plays
  // again and sleep returns to 0 instead of running on downwards.
  if (sleep < 0) {
    animationSpeed = 1;
    sleep = 0;
  } else {
    animationSpeed = 0;
  }
  animator->speed = animationSpeed;

  barrier -= dt;
  if (barrier <= 0) barrier = 0;
  const signed char shown = barrier > 0 ? 1 : 0;
  if (shown != barrierShown_) {
    barrierObject->setActive(shown == 1);
    barrierShown_ = shown;
  }

  vanishingTimer -= dt;
  // The timer counts down on every unit, so isVanishing decides whether running out matters. This
  // path skips dead(): no payout and no change to the enemy count.
  if (vanishingTimer <= 0 && isVanishing) {
    if (card().abilities.isChest && !isFriend) sayChestEscaped();
    if (hpUi) hpUi->destroy();
    gameObject().destroy();
  }
}

void Unit::vanishUnit(float time) {
  vanishingTimer = time;
  isVanishing = true;
  // The side's rim and badge blink out with the picture.
  for (const engine::ObjectRef* part : {&spriteObject, &rimObject, &badgeObject}) {
    if (engine::Graphic* g = graphicOf(*part)) {
      // The 2 s fade is delayed to end as the unit disappears: for time 5 it starts at 3. Below 2
      // s it starts at once and is cut short.
      engine::doFade(*g, 0, 2)
          .get()
          ->setEase(engine::Ease::Flash, 20)
          .setDelay(std::max(time - 2, 0.0f));
    }
  }
}

void Unit::dead() {
  // Destruction is deferred, so a second call could otherwise pay out or lower the enemy count
  // twice.
  if (gameObject().destroyPending()) return;
  if (card().abilities.talksAtDefeat && !isDeadForTalk) {
    // The story boss waits at 0 HP for its defeat talk, then falls on its next step.
    isDeadForTalk = true;
    if (auto* gm = battleHost.get()) gm->bossTalkDead(cardId == CardId::Sheep);
    return;
  }
  if (hpUi) hpUi->destroy();
  playSe(deathSe);
  auto* gm = battleHost.get();
  if (gm && !isFriend) {
    if (card().abilities.isChest) {
      gm->addPlayerTreasureRandom(gameObject().position());
    } else {
      gm->decRemainEnemy();
    }
  }
  spawnDeathBurst();
  gameObject().destroy();
}
