// When each conversation of the script starts: the shop keeper on arrival and departure, the
// tutorial, the two story battles and the hero's first fall.
#include "core/game_context.h"
#include "core/save_data.h"
#include "dialogue/talk_character.h"
#include "dialogue/talk_manager.h"
#include "engine/delay_method.h"
#include "engine/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

TalkCharacter* characterOf(const engine::ObjectRef& ref) {
  auto* o = ref.get();
  return o ? o->getBehaviour<TalkCharacter>() : nullptr;
}

}  // namespace

bool TalkManager::isRubyShop() const { return context_.run.stage() == 0; }

void TalkManager::greetInShop() {
  std::string greeting;
  if (isRubyShop()) {
    greeting = inLanguage(rabbitRubyLineList);
  } else {
    SaveData save = context_.profile();
    const int rows = static_cast<int>(rabbitLineList.size());
    int n = save.getShopCount();
    // A count from outside the table (an old or edited profile) starts the rotation again.
    if (n < 0 || n >= rows) n = 0;
    if (n % 2 == 0) {
      if (auto* c = characterOf(charObj)) c->setAnimationSet(rabbitGirlAnimator);
    }
    greeting = inLanguage(rabbitLineList[static_cast<size_t>(n)]);
    save.setShopCount(n + 1 < rows ? n + 1 : 0);
  }
  greeting_ = DelayMethod::delay(
      *this, kWaitFadeIn, [this, greeting] { talkSequenceStart({greeting}, false, {}, true); });
}

void TalkManager::shopBye() {
  // Leaving before the greeting has begun: the farewell is the last word.
  greeting_.cancel();
  canAdvance = false;
  const auto& bye = isRubyShop() ? rabbitRubyByeLineList[0] : rabbitByeLineList[0];
  talk(inLanguage(bye));
}

void TalkManager::freezeChar() {
  if (auto* c = characterOf(charObj)) c->setAnimationSpeed(0);
}

void TalkManager::setLabelRed() {
  if (auto* text = label()) text->setColor(kStoryRed);
}

void TalkManager::tutorialStart(engine::Vec3 firstEnemy) {
  enemyPos = firstEnemy;
  isOnBattleTalk = true;
  const LineTable* opening = &sheepLineList11;
  const LineTable* answers = &sheepAnswerList11;
  switch (context_.profile().getPlayCount()) {
    case 2:
      opening = &sheepLineList21;
      answers = &sheepAnswerList21;
      break;
    case 3:
      opening = &sheepLineList31;
      answers = &sheepAnswerList31;
      break;
    default:
      break;
  }
  talkSequenceStart(convertArrayToList(*opening), true, convertArrayToList(*answers), true);
}

void TalkManager::sheepBattleTalkStart() {
  freezeChar();
  isOnBattleTalk = true;
  talkSequenceStart(convertArrayToList(sheepBattleLineList), false, {}, true);
}

void TalkManager::sheepBattleDeadTalkStart() {
  freezeChar();
  isOnBattleTalk = true;
  talkSequenceStart(convertArrayToList(sheepBattleDeadLineList), false, {}, true);
}

void TalkManager::originBattleTalkStart() {
  if (auto* c = characterOf(charObj)) c->setAnimationSet(originAnimator);
  freezeChar();
  isOnBattleTalk = true;
  setLabelRed();
  talkSequenceStart(convertArrayToList(originLineList), true, convertArrayToList(originAnswerList),
                    true);
}

void TalkManager::originBattleDeadTalkStart() {
  if (auto* c = characterOf(charObj)) c->setAnimationSet(originAnimator);
  freezeChar();
  isOnBattleTalk = true;
  setLabelRed();
  talkSequenceStart(convertArrayToList(originBattleDeadLineList), false, {}, true);
}

void TalkManager::playerDeadTalkStart() {
  if (auto* gray = grayImageObj.get()) gray->setActive(true);
  // The bubble becomes an opaque dark card in the middle of the gray backdrop, so the line
  // never sits over a sprite showing through and keeps its contrast whatever is behind.
  engine::GameObject& bubble = *speechBubbleObject.get();
  if (auto* picture = bubble.getBehaviour<engine::Graphic>()) picture->setColor(kDeathCard);
  if (auto* card = bubble.getBehaviour<engine::ui::Image>()) card->outlineColor = kDeathText;
  if (auto* rect = bubble.getBehaviour<engine::ui::RectTransform>()) {
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->pivot = {0.5f, 0.5f};
    rect->setAnchoredPosition({0, 0});
  }
  charObj->setActive(false);
  isOnBattleTalk = true;
  if (auto* text = label()) {
    text->setColor(kDeathText);
    text->fontSize = kDeathFontSize;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
  }
  talkSequenceStart(convertArrayToList(firstDeadLineList), false, {}, false);
}
