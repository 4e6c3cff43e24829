// A shooter's shot: homes in on its target and hits it, or splashes over an area, optionally
// putting the target to sleep. Lost with its target.
#pragma once

#include <functional>
#include <string>

#include "core/ids.h"
#include "engine/object.h"

class BattleHost;
class SeManager;

class Bullet : public engine::Behaviour {
 public:
  engine::ObjectRef targetObject;
  /// Units per second.
  float speed = 3;
  int power = 1;
  std::string attackSe = "bullet_hit";
  /// The battle's sound player and the battle, handed in by the bullet's maker.
  engine::Ref<SeManager> seManager;
  engine::Ref<BattleHost> battleHost;
  /// Radius of the splash where the shot lands, hitting every unit there (0: its target alone).
  float splashRadius = 0;
  /// The layer an area shot hits.
  std::string searchLayer = "Enemy";
  /// Seconds of sleep a single-target hit adds.
  int sleep = 0;
  /// The hit counts as a shot for the flying bonus.
  bool flyerBonus = true;
  /// The shooter, named to the unit it hits, and where it shot from (where it stands at the hit
  /// while it lives).
  CardId source = CardId::Player;
  engine::ObjectRef shooter;
  engine::Vec3 shotFrom;
  /// Deals this bullet's hit to the unit on `object`, if any, adding `sleep` seconds of sleep.
  /// Set by the bullet template, which knows units; without it a bullet hurts nothing.
  std::function<void(const Bullet& bullet, engine::GameObject& object, engine::Vec3 v, int sleep)>
      hit;

  void setPower(int value) { power = value; }
  void start() override;
  void update() override;

 private:
  void impact(engine::Vec3 v);
};
