/*
 * Fills the battle's talk hooks from hand-set ones if present, else from the dialogue engine,
 * leaving them empty when there is neither.
 */
#include "battle/battle_talk.h"

#include "dialogue/talk_manager.h"

BattleTalk BattleTalk::of(engine::GameObject* talkObject) {
  if (!talkObject) return {};
  if (auto* h = talkObject->getBehaviour<BattleTalkHooks>()) return h->hooks;
  auto* tm = talkObject->getBehaviour<TalkManager>();
  if (!tm) return {};
  // The hooks may outlive the dialogue engine, so each captures this reference and does nothing
  // once it is gone.
  engine::Ref<TalkManager> ref(tm);
  BattleTalk t;
  t.tutorialStart = [ref](engine::Vec3 p) {
    if (ref) ref->tutorialStart(p);
  };
  auto bind = [ref](void (TalkManager::*fn)()) {
    return [ref, fn] {
      if (ref) (ref.get()->*fn)();
    };
  };
  t.sheepBattleTalkStart = bind(&TalkManager::sheepBattleTalkStart);
  t.sheepBattleDeadTalkStart = bind(&TalkManager::sheepBattleDeadTalkStart);
  t.originBattleTalkStart = bind(&TalkManager::originBattleTalkStart);
  t.originBattleDeadTalkStart = bind(&TalkManager::originBattleDeadTalkStart);
  t.playerDeadTalkStart = bind(&TalkManager::playerDeadTalkStart);
  return t;
}
