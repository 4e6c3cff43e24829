/*
 * Flies a shot towards its target's current position each frame until it is close enough, then
 * deals the hit through the hit function, plays the sound and destroys itself. A splash shot hits
 * the units of one layer around it instead of the target alone.
 */
#include "battle/bullet.h"

#include "battle/battle_effects.h"
#include "battle/battle_host.h"
#include "battle/battle_layers.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/physics/physics.h"
#include "presentation/se_manager.h"

namespace {
constexpr float kImpactDistance = 0.5f;
}  // namespace

void Bullet::start() {
  if (splashRadius > 0) {
    if (auto* g = gameObject().getBehaviourInChildren<engine::Graphic>()) {
      g->setColor(engine::Color::black());
    }
  }
}

void Bullet::update() {
  engine::GameObject* target = targetObject.get();
  // Checked before the pause, so a shot whose target is gone vanishes even during a talk.
  if (!target || target->destroyPending()) {
    gameObject().destroy();
    return;
  }
  if (auto* battle = battleHost.get(); battle && battle->battleStopped()) return;
  const engine::Vec3 own = gameObject().position();
  const engine::Vec3 v = target->position() - own;
  if (v.length() > kImpactDistance) {
    // At speed 3, a frame of 0.02 seconds moves the shot 0.06 units.
    const engine::Vec3 step = v.normalized() * (speed * time().deltaTime);
    gameObject().setPosition({own.x + step.x, own.y + step.y, own.z});
    return;
  }
  impact(v);
}

void Bullet::impact(engine::Vec3 v) {
  if (splashRadius > 0) {
    if (auto* world = engine().getSystem<engine::physics::PhysicsWorld>()) {
      // Any name other than the friends' layer selects the enemies.
      const int layer = searchLayer == battle_layers::kFriendLayer ? battle_layers::kFriendLayerNum
                                                                   : battle_layers::kEnemyLayerNum;
      for (auto* c : world->overlapCircle(gameObject().position().xy(), splashRadius, layer)) {
        // Every unit caught gets the same direction v, from the shot to its target, and no sleep.
        if (hit) hit(*this, c->gameObject(), v, 0);
      }
    }
    battle_effects::spawnExplosion(engine(), gameObject().position());
  } else if (hit) {
    hit(*this, *targetObject.get(), v, sleep);
  }
  if (auto* se = seManager.get()) se->playOneShot(attackSe);
  gameObject().destroy();
}
