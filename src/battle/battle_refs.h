// What the battle's units, shots, spells and hand slots are handed when they are made: the
// battle they fight in, the hero, the battle canvas and the sound player. The scene builder
// makes it once; every object made in the battle passes it on, so none looks the scene up.
#pragma once

#include "engine/object.h"

class BattleHost;
class SeManager;

struct BattleRefs {
  engine::Ref<BattleHost> host;
  /// The hero's object: what an enemy marches on and a spell of the hero's side helps.
  engine::ObjectRef hero;
  /// The canvas of the HP bars and damage numbers.
  engine::ObjectRef canvas;
  engine::Ref<SeManager> sounds;
};
