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
    greeting = linesOf(conversation::kRubyShopGreeting).at(0);
  } else if (const Conversation* greetings = script_.find(conversation::kShopGreetings)) {
    // One greeting per visit, in turn; the shop count says whose turn it is.
    SaveData save = context_.profile();
    const int rows = static_cast<int>(greetings->lines.size());
    int n = save.getShopCount();
    // A count from outside the table (an old or edited profile) starts the rotation again.
    if (n < 0 || n >= rows) n = 0;
    const ScriptLine& line = greetings->lines[static_cast<size_t>(n)];
    applyPicture(line.picture);
    greeting = spoken(line);
    save.setShopCount(n + 1 < rows ? n + 1 : 0);
  }
  if (greeting.empty()) return;
  greeting_ = DelayMethod::delay(
      *this, kWaitFadeIn, [this, greeting] { talkSequenceStart({greeting}, false, {}, true); });
}

void TalkManager::shopBye() {
  // Leaving before the greeting has begun: the farewell is the last word.
  greeting_.cancel();
  canAdvance = false;
  const auto bye =
      linesOf(isRubyShop() ? conversation::kRubyShopFarewell : conversation::kShopFarewell);
  if (!bye.empty()) talk(bye[0]);
}

void TalkManager::freezeChar() {
  if (auto* c = characterOf(character)) c->setAnimationSpeed(0);
}

void TalkManager::applyPicture(TalkPicture picture) {
  auto* c = characterOf(character);
  if (!c) return;
  switch (picture) {
    case TalkPicture::Unchanged:
      return;
    case TalkPicture::TwinSister:
      c->setAnimationSet(rabbitGirlAnimator);
      return;
    case TalkPicture::Origin:
      c->setAnimationSet(originAnimator);
      return;
  }
}

void TalkManager::styleSpeaker(Speaker speaker) {
  if (speaker == Speaker::Origin) {
    if (auto* text = label()) text->setColor(kStoryRed);
  } else if (speaker == Speaker::Narrator) {
    styleDeathCard();
  }
}

void TalkManager::tutorialStart(engine::Vec3 firstEnemy) {
  enemyPos = firstEnemy;
  isOnBattleTalk = true;
  // Each of the first three runs opens the tutorial its own way; later runs as the first.
  switch (context_.profile().getPlayCount()) {
    case 2:
      startConversation(conversation::kTutorialSecondRun);
      break;
    case 3:
      startConversation(conversation::kTutorialThirdRun);
      break;
    default:
      startConversation(conversation::kTutorialFirstRun);
      break;
  }
}

void TalkManager::sheepBattleTalkStart() {
  isOnBattleTalk = true;
  startConversation(conversation::kSheepBattle);
}

void TalkManager::sheepBattleDeadTalkStart() {
  isOnBattleTalk = true;
  startConversation(conversation::kSheepDefeated);
}

void TalkManager::originBattleTalkStart() {
  isOnBattleTalk = true;
  startConversation(conversation::kOriginBattle);
}

void TalkManager::originBattleDeadTalkStart() {
  isOnBattleTalk = true;
  startConversation(conversation::kOriginDefeated);
}

void TalkManager::playerDeadTalkStart() {
  isOnBattleTalk = true;
  startConversation(conversation::kFirstFall);
}

void TalkManager::styleDeathCard() {
  if (auto* gray = grayImage.get()) gray->setActive(true);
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
  if (auto* text = label()) {
    text->setColor(kDeathText);
    text->fontSize = kDeathFontSize;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
  }
}
