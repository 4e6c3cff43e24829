// The battle's template objects: units, magic effects and bullets, wired to each other (a unit
// gets the builders of its shots and spells). Each builder makes one fresh object.
#pragma once

#include "battle/battle_refs.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"

class Unit;
class Magic;
class Bullet;
struct GameContext;

namespace battle_prefabs {

/// A unit at `at` with its parts: lunge holder, bob holder, picture, barrier, ring, lightning,
/// and its physics body, holding the battle's `refs`. The behaviour is not started yet, so the
/// caller can set its card.
Unit& makeUnit(engine::Engine& engine, GameContext& context, const BattleRefs& refs,
               engine::Vec3 at, engine::GameObject* parent = nullptr);
/// Attaches the parts and body of a unit to an object that already carries `unit` (the hero).
void buildUnitParts(engine::GameObject& object, Unit& unit);
/// A magic effect at `at`, not started yet.
Magic& makeMagic(engine::Engine& engine, GameContext& context, const BattleRefs& refs,
                 engine::Vec3 at, engine::GameObject* parent = nullptr);
/// A bullet at `at`, not started yet.
Bullet& makeBullet(engine::Engine& engine, const BattleRefs& refs, engine::Vec3 at,
                   engine::GameObject* parent = nullptr);

}  // namespace battle_prefabs
