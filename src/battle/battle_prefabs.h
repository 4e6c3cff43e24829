// The battle's template objects: units, magic effects, bullets, explosions, death bursts,
// treasure pop-ups, HP bars and damage numbers. Each builder makes one fresh object.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"

class Unit;
class Magic;
class Bullet;
struct GameContext;

namespace battle_prefabs {

/// A unit at `at` with its parts: lunge holder, bob holder, picture, barrier, ring, lightning,
/// and its physics body. The behaviour is not started yet, so the caller can set its card.
Unit& makeUnit(engine::Engine& engine, GameContext& context, engine::Vec3 at,
               engine::GameObject* parent = nullptr);
/// Attaches the parts and body of a unit to an object that already carries `unit` (the hero).
void buildUnitParts(engine::GameObject& object, Unit& unit);
/// A magic effect at `at`, not started yet.
Magic& makeMagic(engine::Engine& engine, GameContext& context, engine::Vec3 at,
                 engine::GameObject* parent = nullptr);
/// A bullet at `at`, not started yet.
Bullet& makeBullet(engine::Engine& engine, engine::Vec3 at, engine::GameObject* parent = nullptr);
/// An area shot's explosion: fades out over 0.5 s and is gone after it.
void spawnExplosion(engine::Engine& engine, engine::Vec3 at);
/// The death burst: removed 1 s after it starts.
void spawnDeathBurst(engine::Engine& engine, engine::Vec3 at);
/// The puff where an enemy enters: plays once and hides itself.
void spawnEntryPuff(engine::Engine& engine, engine::Vec3 at);
/// The picture that rises from a broken treasure box.
engine::GameObject& makeTreasureGet(engine::Engine& engine, engine::Vec3 at);
/// A floating number under `canvas` at canvas point `at`.
engine::GameObject& makeDamageNumber(engine::GameObject& canvas, engine::Vec2 at, int value,
                                     engine::Color color);
/// A hidden HP bar under `canvas`.
engine::GameObject& makeHpBar(engine::GameObject& canvas);

}  // namespace battle_prefabs
