#include "dialogue/talk_manager.h"

#include "core/game_context.h"
#include "core/save_data.h"
#include "core/tag_manager.h"
#include "dialogue/talk_battle.h"
#include "dialogue/talk_music.h"
#include "engine/delay_method.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/render/camera.h"
#include "engine/required_refs.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "play/action_layer.h"

namespace {

void setShown(const engine::ObjectRef& ref, bool shown) {
  if (auto* o = ref.get()) o->setActive(shown);
}

// Where the arrow should point for `target`: an interface element is found through the
// camera from its place on the screen, a world object by its position.
engine::Vec3 worldPointOf(engine::GameObject& target) {
  if (auto* rect = target.getBehaviour<engine::ui::RectTransform>()) {
    if (auto* camera = engine::Camera::main(target.engine())) {
      return camera->screenToWorld(rect->screenRect().center());
    }
  }
  return target.position();
}

}  // namespace

TalkManager::TalkManager(GameContext& context) : context_(context), language_(context.language) {}

engine::ui::Text* TalkManager::label() const { return textObj->getBehaviour<engine::ui::Text>(); }

void TalkManager::start() {
  const bool complete =
      engine::requireRefs("TalkManager", {{"speechBubbleObject", bool(speechBubbleObject)},
                                          {"textObj", bool(textObj)},
                                          {"charObj", bool(charObj)},
                                          {"touchMaskPanelObj", bool(touchMaskPanelObj)}});
  if (!complete) return;
  defaultPos = charObj->position();
  addEventTrigger(*touchMaskPanelObj.get());
  // Where the mask does not hold taps (the shop), the bubble itself still takes one.
  if (auto* paper = speechBubbleObject->getBehaviour<engine::ui::Image>()) {
    paper->raycastTarget = true;
    addEventTrigger(*speechBubbleObject.get());
  }
  wireButton(leftButton);
  wireButton(rightButton);
  if (chara == Chara::Sheep) return;
  greetInShop();
}

void TalkManager::wireButton(const engine::ObjectRef& button) {
  auto* o = button.get();
  auto* b = o ? o->getBehaviour<engine::ui::Button>() : nullptr;
  if (!b) return;
  engine::Ref<TalkManager> self(this);
  const int index = button == leftButton ? 0 : 1;
  play::actionLayer(engine()).bindButton(*b, play::AnswerTalk{index}, [self, button] {
    if (self) self->clickButton(button);
  });
}

void TalkManager::addEventTrigger(engine::GameObject& touchPanel) {
  auto* trigger = touchPanel.getBehaviour<engine::ui::EventTrigger>();
  if (!trigger) trigger = &touchPanel.addBehaviour<engine::ui::EventTrigger>();
  engine::Ref<TalkManager> self(this);
  engine::Engine& e = engine();
  trigger->pointerClick = [&e](engine::ui::PointerEventData&) {
    play::actionLayer(e).issue(play::AdvanceTalk{});
  };
  // A tap while a line is being typed shows the whole line; once it is whole, a tap goes to
  // the next one.
  play::actionLayer(e).addHandler<play::AdvanceTalk>(
      touchPanel,
      [self](const play::Action&) {
        if (!self) return false;
        if (self->typing_ && self->typing_->isActive()) {
          self->typing_->kill(true);
          return true;
        }
        if (!self->canAdvance) return false;
        self->talkNext();
        return true;
      },
      [self](std::vector<play::Action>& out) {
        if (self && self->canAdvance) out.emplace_back(play::AdvanceTalk{});
      });
}

std::vector<std::string> TalkManager::convertArrayToList(const LineTable& array) const {
  return linesIn(language_, array);
}

void TalkManager::talkSequenceStart(const std::vector<std::string>& list, bool canChoice,
                                    const std::vector<std::string>& answerList, bool isCharActive) {
  if (list.empty()) return;
  touchMaskPanelObj->setActive(holdsTaps);
  charObj->setActive(isCharActive);
  sequenceLines = list;
  sequenceIndex = 0;
  hasChoice = canChoice;
  if (hasChoice) sequenceAnswer = answerList;
  // A tap left over from the previous conversation must not skip this one's first line.
  canAdvance = false;
  talk(list[0], hasChoice && list.size() == 1 ? afterLine(&TalkManager::showAnswers)
                                              : afterLine(&TalkManager::allowNext));
}

void TalkManager::allowNext() {
  canAdvance = true;
  if (!holdsTaps) talkEnd(kLineReadSeconds);
}

void TalkManager::talk(const std::string& line, std::function<void()> callback) {
  touchMaskPanelObj->setActive(holdsTaps);
  auto* text = label();
  if (text) text->setText("");
  speechBubbleObject->setActive(true);
  textObj->setActive(true);
  startMove(engine::doMove(*charObj.get(), defaultPos, 1));
  // The new line takes the label over from any line still being typed.
  if (typing_) typing_->kill();
  if (text) {
    typing_ = typeLine(*text, line, typingSe, std::move(callback));
  } else if (callback) {
    callback();  // nothing to type into: the line is over at once
  }
}

std::function<void()> TalkManager::afterLine(void (TalkManager::*then)()) {
  // The typing belongs to the label's object: the manager may be gone when it completes.
  engine::Ref<TalkManager> self(this);
  return [self, then] {
    if (self) (self.get()->*then)();
  };
}

void TalkManager::startMove(engine::TweenPtr move) {
  if (charMove_) charMove_->kill();
  charMove_ = std::move(move);
}

void TalkManager::talkNext() {
  if (!canAdvance) return;
  setShown(arrowObj, false);
  setShown(handObj, false);
  const auto count = static_cast<std::int32_t>(sequenceLines.size());
  if (sequenceIndex + 1 < count) {
    ++sequenceIndex;
    canAdvance = false;
    const std::string line = sequenceLines[static_cast<size_t>(sequenceIndex)];
    if (sequenceIndex + 1 == count && hasChoice) {
      talk(line, afterLine(&TalkManager::showAnswers));
      return;
    }
    std::string shown = line;
    if (line == inLanguage(sheepBattleLineList[7])) {
      shown = inLanguage(sheepBattleLinePrefix) +
              std::to_string(context_.profile().getPlayCount() + 1) + line;
    }
    talk(shown, afterLine(&TalkManager::allowNext));
    showPointers(line);
    return;
  }
  talkEnd(0);
  if (isOnBattleTalk) runEndHooks();
}

void TalkManager::showPointers(const std::string& line) {
  const auto& rows = sheepLineList12;
  if (line == inLanguage(rows[1])) {
    auto* arrow = arrowObj.get();
    if (!arrow) return;
    arrow->setActive(true);
    arrow->setPosition(enemyPos + engine::Vec3{0, 1, 0});
    if (auto* g = arrow->getBehaviour<engine::Graphic>()) {
      if (arrowBlink_) arrowBlink_->kill();
      g->setAlpha(1);
      arrowBlink_ = engine::doFade(*g, 0, 10);
      arrowBlink_->setEase(engine::Ease::Flash, 20).setLoops(-1, engine::LoopType::Restart);
    }
  } else if (line == inLanguage(rows[3])) {
    auto* arrow = arrowObj.get();
    auto* energy = energyObj.get();
    if (!arrow || !energy) return;
    arrow->setActive(true);
    arrow->setPosition(worldPointOf(*energy) + engine::Vec3{0, 1, 0});
  } else if (line == inLanguage(rows[4])) {
    auto* hand = handObj.get();
    if (!hand) return;
    hand->setActive(true);
    if (handMove_) handMove_->kill();
    handMove_ = engine::doLocalMoveY(*hand, 300, 2);
    handMove_->setRelative().setLoops(-1, engine::LoopType::Restart);
  }
}

void TalkManager::talkEnd(float delay) {
  auto close = [this] {
    speechBubbleObject->setActive(false);
    textObj->setActive(false);
    startMove(engine::doMoveX(*charObj.get(), kCharOutX, 1));
    touchMaskPanelObj->setActive(false);
  };
  if (delay <= 0) {
    close();
  } else {
    DelayMethod::delay(*this, delay, close);
  }
}

void TalkManager::runEndHooks() {
  auto* manager = engine().find(TagManager::kGameManagerTag);
  auto* battle = manager ? manager->getBehaviour<TalkBattle>() : nullptr;
  if (battle) battle->resumeFromTalk();
  const std::string& last = sequenceLines.back();
  if (battle && last == inLanguage(sheepLineList24.back())) {
    battle->summonTalkEnemy({0, -2, 0}, CardId::Sheep);
  }
  if (last == inLanguage(sheepBattleLineList.back()) ||
      last == inLanguage(originLineList2.back())) {
    talk_music::startBGM(engine());
  }
  if (battle && last == inLanguage(firstDeadLineList.back())) battle->gameoverProc();
}
