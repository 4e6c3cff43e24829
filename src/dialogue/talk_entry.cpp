// When each conversation of the script starts: the shop keeper on arrival and departure, the
// tutorial, the two story battles and the hero's first fall.
#include "core/delay_method.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "dialogue/talk_character.h"
#include "dialogue/talk_manager.h"
#include "engine/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr engine::Color kStoryRed{1, 0, 0, 1};

TalkCharacter* characterOf(const engine::ObjectRef& ref) {
  auto* o = ref.get();
  return o ? o->getBehaviour<TalkCharacter>() : nullptr;
}

}  // namespace

bool talkManager::isRubyShop() const { return context_.run.stage() == 0; }

void talkManager::greetInShop() {
  std::string greeting;
  if (isRubyShop()) {
    greeting = inLanguage(rabbitRubySerifList);
  } else {
    SaveData save = context_.profile();
    const int rows = static_cast<int>(rabbitSerifList.size());
    int n = save.getShopCount();
    // A count from outside the table (an old or edited profile) starts the rotation again.
    if (n < 0 || n >= rows) n = 0;
    if (n % 2 == 0) {
      if (auto* c = characterOf(charObj)) c->setAnimationSet(rabbitGirlAnimator);
    }
    greeting = inLanguage(rabbitSerifList[static_cast<size_t>(n)]);
    save.setShopCount(n + 1 < rows ? n + 1 : 0);
  }
  greeting_ = DelayMethod::delay(
      *this, waitFadeIn, [this, greeting] { talkSequenceStart({greeting}, false, {}, true); });
}

void talkManager::shopBye() {
  // Leaving before the greeting has begun: the farewell is the last word.
  greeting_.cancel();
  canNextTalk = false;
  const auto& bye = isRubyShop() ? rabbitRubyByeSerifList[0] : rabbitByeSerifList[0];
  talk(inLanguage(bye));
}

void talkManager::freezeChar() {
  if (auto* c = characterOf(charObj)) c->setAnimationSpeed(0);
}

void talkManager::setLabelRed() {
  if (auto* text = label()) text->setColor(kStoryRed);
}

void talkManager::tutorialStart(engine::Vec3 enemyPos_) {
  enemyPos = enemyPos_;
  isOnBattleTalk = true;
  const SerifTable* opening = &sheepSerifList1_1;
  const SerifTable* answers = &sheepAnswerList1_1;
  switch (context_.profile().getPlayCount()) {
    case 2:
      opening = &sheepSerifList2_1;
      answers = &sheepAnswerList2_1;
      break;
    case 3:
      opening = &sheepSerifList3_1;
      answers = &sheepAnswerList3_1;
      break;
    default:
      break;
  }
  talkSequenceStart(convertArrayToList(*opening), true, convertArrayToList(*answers), true);
}

void talkManager::sheepBattleTalkStart() {
  freezeChar();
  isOnBattleTalk = true;
  talkSequenceStart(convertArrayToList(sheepSerifBattle), false, {}, true);
}

void talkManager::sheepBattleDeadTalkStart() {
  freezeChar();
  isOnBattleTalk = true;
  talkSequenceStart(convertArrayToList(sheepSerifBattleDead), false, {}, true);
}

void talkManager::originBattleTalkStart() {
  if (auto* c = characterOf(charObj)) c->setAnimationSet(originAnimator);
  freezeChar();
  isOnBattleTalk = true;
  setLabelRed();
  talkSequenceStart(convertArrayToList(originSerifList), true, convertArrayToList(originAnswerList),
                    true);
}

void talkManager::originBattleDeadTalkStart() {
  if (auto* c = characterOf(charObj)) c->setAnimationSet(originAnimator);
  freezeChar();
  isOnBattleTalk = true;
  setLabelRed();
  talkSequenceStart(convertArrayToList(originSerifBattleDead), false, {}, true);
}

void talkManager::playerDeadTalkStart() {
  if (auto* gray = grayImageObj.get()) gray->setActive(true);
  // The bubble stays up, but only its text is seen, in the middle of the gray backdrop.
  if (auto* bubble = fukidashiObj.get()) {
    if (auto* picture = bubble->getBehaviour<engine::Graphic>()) picture->setEnabled(false);
    if (auto* rect = bubble->getBehaviour<engine::ui::RectTransform>()) {
      rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->pivot = {0.5f, 0.5f};
      rect->setAnchoredPosition({0, 0});
    }
  }
  charObj->setActive(false);
  isOnBattleTalk = true;
  setLabelRed();
  if (auto* text = label()) text->alignment = engine::ui::TextAnchor::MiddleCenter;
  talkSequenceStart(convertArrayToList(firstDeadSerifList), false, {}, false);
}
