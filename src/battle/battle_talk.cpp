#include "battle/battle_talk.h"

#include "dialogue/talk_manager.h"

BattleTalk BattleTalk::of(engine::GameObject* talkObject) {
  if (!talkObject) return {};
  if (auto* h = talkObject->getBehaviour<BattleTalkHooks>()) return h->hooks;
  auto* tm = talkObject->getBehaviour<talkManager>();
  if (!tm) return {};
  engine::Ref<talkManager> ref(tm);
  BattleTalk t;
  t.tutorialStart = [ref](engine::Vec3 p) {
    if (ref) ref->tutorialStart(p);
  };
  auto bind = [ref](void (talkManager::*fn)()) {
    return [ref, fn] {
      if (ref) (ref.get()->*fn)();
    };
  };
  t.sheepBattleTalkStart = bind(&talkManager::sheepBattleTalkStart);
  t.sheepBattleDeadTalkStart = bind(&talkManager::sheepBattleDeadTalkStart);
  t.originBattleTalkStart = bind(&talkManager::originBattleTalkStart);
  t.originBattleDeadTalkStart = bind(&talkManager::originBattleDeadTalkStart);
  t.playerDeadTalkStart = bind(&talkManager::playerDeadTalkStart);
  return t;
}
