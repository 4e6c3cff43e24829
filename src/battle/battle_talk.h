// The conversations the battle starts: the tutorial, the two story battles' talks and the
// hero's first fall. The battle reaches them through these hooks, looked up on the scene's talk
// object at the moment of use, so a battle without a dialogue (tests, tools) still runs.
#pragma once

#include <functional>

#include "engine/math.h"
#include "engine/object.h"

struct BattleTalk {
  std::function<void(engine::Vec3)> tutorialStart;
  std::function<void()> sheepBattleTalkStart;
  std::function<void()> sheepBattleDeadTalkStart;
  std::function<void()> originBattleTalkStart;
  std::function<void()> originBattleDeadTalkStart;
  std::function<void()> playerDeadTalkStart;

  /// The hooks of `talkObject`: its BattleTalkHooks when it carries one, else its dialogue
  /// engine's entry points; empty hooks when neither is there.
  static BattleTalk of(engine::GameObject* talkObject);
};

/// Hooks set by hand on the talk object; take precedence over the dialogue engine (tests).
class BattleTalkHooks : public engine::Behaviour {
 public:
  BattleTalk hooks;
};
