#include "battle/battle_talk.h"

BattleTalk BattleTalk::of(engine::GameObject* talkObject) {
  if (!talkObject) return {};
  if (auto* h = talkObject->getBehaviour<BattleTalkHooks>()) return h->hooks;
  return {};
}
