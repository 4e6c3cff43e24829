/*
 * Runs a scene's conversations: it turns script entries or plain strings into a sequence of lines,
 * types them one at a time, and moves on by taps or answer buttons. startConversation and
 * talkSequenceStart both feed startSequence, which resets the shared state (sequenceIndex,
 * canAdvance, hasChoice) and types the first line. The callback given to talk then allows the next
 * tap or shows the answers. talkNext steps on, and after the last line it closes the bubble and,
 * in battle, runs the end hooks. start must have run first, because it records the rest position
 * and wires the input.
 */
#include "dialogue/talk_manager.h"

#include "core/game_context.h"
#include "core/save_data.h"
#include "dialogue/talk_battle.h"
#include "dialogue/talk_music.h"
#include "engine/delay_method.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/log.h"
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
  // Also the fallback for an interface element when there is no main camera.
  return target.position();
}

}  // namespace

// The language is copied, so a later change in the context does not reach this manager. The
// context and script are held by reference and must outlive it.
TalkManager::TalkManager(GameContext& context)
    : context_(context), language_(context.language), script_(context.script()) {}

// Dereferences caption untested, so it must be set. The result is null when that object has no
// Text, which talk() handles.
engine::ui::Text* TalkManager::label() const { return caption->getBehaviour<engine::ui::Text>(); }

void TalkManager::start() {
  const bool complete =
      engine::requireRefs("TalkManager", {{"speechBubbleObject", bool(speechBubbleObject)},
                                          {"caption", bool(caption)},
                                          {"character", bool(character)},
                                          {"touchMaskPanel", bool(touchMaskPanel)}});
  // With a required reference missing, nothing is wired or greeted.
  if (!complete) return;
  // Read before any walk begins, since talk() brings the character back to this spot.
  defaultPos = character->position();
  addEventTrigger(*touchMaskPanel.get());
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
  // Anything but leftButton counts as the right answer, so pass only the two answer buttons.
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
          // Finishing the line can run its callback, which may set canAdvance. Returning here
          // keeps one tap to one step; falling through could skip straight to the next line.
          self->typing_->kill(true);
          return true;
        }
        if (!self->canAdvance) return false;
        self->talkNext();
        return true;
      },
      [self](std::vector<play::Action>& out) {
        // Offered only once a line may be left, though the handler above also accepts the action
        // while a line is typing.
        if (self && self->canAdvance) out.emplace_back(play::AdvanceTalk{});
      });
}

std::string TalkManager::spoken(const ScriptLine& line) const {
  // The number filled in is one above the stored play count: a count of 4 gives 5.
  return withRunNumber(inLanguage(line.text), context_.profile().getPlayCount() + 1);
}

// Follows the "then" chain as startConversation does, but sets off no events and leaves the
// running conversation alone.
std::vector<std::string> TalkManager::linesOf(std::string_view name) const {
  std::vector<std::string> lines;
  for (const Conversation* c = script_.find(name); c; c = script_.find(c->then)) {
    for (const auto& line : c->lines) lines.push_back(spoken(line));
    if (c->then.empty()) break;
  }
  return lines;
}

// An unknown name returns before anything changes. Otherwise the start events, pictures and
// speaker looks of the whole chain are applied up front, before the first line shows, so a later
// link's picture or colour replaces an earlier one's.
bool TalkManager::startConversation(std::string_view name) {
  const Conversation* first = script_.find(name);
  if (!first) {
    engine::logError("TalkManager: the script has no conversation \"" + std::string(name) + "\"");
    return false;
  }
  std::vector<std::string> shown;
  std::vector<const ScriptLine*> lines;
  const Conversation* last = first;
  // The loader refuses a chain of "then" that comes back on itself.
  for (const Conversation* c = first; c; c = script_.find(c->then)) {
    runEvent(c->onStart);
    applyPicture(c->picture);
    if (c->still) freezeChar();
    styleSpeaker(c->speaker);
    for (const auto& line : c->lines) {
      shown.push_back(spoken(line));
      lines.push_back(&line);
    }
    last = c;
    if (c->then.empty()) break;
  }
  // Choices and end event come from the last link only, while the first link's speaker decides
  // whether the character is visible. Do not read `name` past this call: clickButton passes an
  // entry of answerTargets_, which startSequence may clear.
  startSequence(shown, std::move(lines), last->choices, last->onEnd,
                first->speaker != Speaker::Narrator);
  return true;
}

void TalkManager::talkSequenceStart(const std::vector<std::string>& list, bool canChoice,
                                    const std::vector<std::string>& answers, bool isCharActive) {
  std::vector<ScriptChoice> choices;
  if (canChoice) {
    // The label fills both language columns, so inLanguage returns it either way. The empty target
    // makes clickButton hide the buttons and start nothing.
    for (const auto& label : answers) choices.push_back({{label, label}, ""});
  }
  startSequence(list, std::vector<const ScriptLine*>(list.size(), nullptr), choices,
                TalkEvent::None, isCharActive);
}

void TalkManager::startSequence(const std::vector<std::string>& shown,
                                std::vector<const ScriptLine*> lines,
                                const std::vector<ScriptChoice>& choices, TalkEvent onEnd,
                                bool isCharActive) {
  // An empty list leaves the conversation already on screen untouched.
  if (shown.empty()) return;
  touchMaskPanel->setActive(holdsTaps);
  character->setActive(isCharActive);
  sequenceLines = shown;
  sequenceScript_ = std::move(lines);
  sequenceIndex = 0;
  hasChoice = !choices.empty();
  endEvent_ = onEnd;
  if (hasChoice) {
    sequenceAnswer.clear();
    answerTargets_.clear();
    for (const auto& choice : choices) {
      sequenceAnswer.push_back(inLanguage(choice.text));
      answerTargets_.push_back(choice.next);
    }
  }
  // A tap left over from the previous conversation must not skip this one's first line.
  canAdvance = false;
  // A single line with a choice goes directly to the answers.
  talk(shown[0], hasChoice && shown.size() == 1 ? afterLine(&TalkManager::showAnswers)
                                                : afterLine(&TalkManager::allowNext));
  showLineEvents(0);
}

// Runs when a line that does not ask for an answer is complete. Without held taps it also
// schedules the close.
void TalkManager::allowNext() {
  canAdvance = true;
  if (!holdsTaps) talkEnd(kLineReadSeconds);
}

void TalkManager::talk(const std::string& line, std::function<void()> callback) {
  touchMaskPanel->setActive(holdsTaps);
  auto* text = label();
  if (text) text->setText("");
  speechBubbleObject->setActive(true);
  caption->setActive(true);
  // Each line sends the character to its rest place, which brings it back if an earlier talkEnd
  // walked it out.
  startMove(engine::doMove(*character.get(), defaultPos, 1));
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
  // Walking in and walking out share one tween slot, so the two never pull the character in
  // different directions.
  if (charMove_) charMove_->kill();
  charMove_ = std::move(move);
}

void TalkManager::talkNext() {
  if (!canAdvance) return;
  // Hidden before showLineEvents, so that the new line's own event can bring them up again.
  setShown(tutorialArrow, false);
  setShown(tutorialHand, false);
  const auto count = static_cast<std::int32_t>(sequenceLines.size());
  if (sequenceIndex + 1 < count) {
    ++sequenceIndex;
    // Must precede talk(): with no Text to type into, talk() runs the callback at once, and
    // clearing the flag afterwards would block further taps.
    canAdvance = false;
    const auto index = static_cast<size_t>(sequenceIndex);
    // With three lines and a choice, the step from index 1 to 2 gives 2 + 1 == 3, so the answers
    // follow. canAdvance then stays false, and only a button leads on.
    const bool asksNow = sequenceIndex + 1 == count && hasChoice;
    talk(sequenceLines[index],
         afterLine(asksNow ? &TalkManager::showAnswers : &TalkManager::allowNext));
    showLineEvents(index);
    return;
  }
  talkEnd(0);
  if (isOnBattleTalk) runEndHooks();
}

void TalkManager::showLineEvents(size_t index) {
  const ScriptLine* line = index < sequenceScript_.size() ? sequenceScript_[index] : nullptr;
  // Plain-text lines carry a null entry and set nothing off.
  if (!line) return;
  applyPicture(line->picture);
  runEvent(line->onShow);
}

void TalkManager::runEvent(TalkEvent event) {
  // Null in the shop or once the battle's holder is gone; the battle events then do nothing.
  TalkBattle* battle = this->battle();
  switch (event) {
    case TalkEvent::None:
      return;
    case TalkEvent::StopMusic:
      talk_music::stopBgm(engine());
      return;
    case TalkEvent::StartBossMusic:
      talk_music::startBgm(engine());
      return;
    case TalkEvent::SummonSheep:
      if (battle) battle->summonTalkEnemy({0, -2, 0}, CardId::Sheep);
      return;
    case TalkEvent::GameOver:
      if (battle) battle->startGameOver();
      return;
    case TalkEvent::PointAtEnemy: {
      auto* arrow = tutorialArrow.get();
      if (!arrow) return;
      arrow->setActive(true);
      arrow->setPosition(enemyPos + engine::Vec3{0, 1, 0});
      if (auto* g = arrow->getBehaviour<engine::Graphic>()) {
        if (arrowBlink_) arrowBlink_->kill();
        // A blink cut short may have left the arrow partly faded, so the new one starts from full
        // opacity.
        g->setAlpha(1);
        arrowBlink_ = engine::doFade(*g, 0, 10);
        arrowBlink_->setEase(engine::Ease::Flash, 20).setLoops(-1, engine::LoopType::Restart);
      }
      return;
    }
    case TalkEvent::PointAtEnergy: {
      auto* arrow = tutorialArrow.get();
      auto* energy = energyGauge.get();
      // Both are checked before the arrow is touched, so without an energy display it stays as it
      // was.
      if (!arrow || !energy) return;
      arrow->setActive(true);
      arrow->setPosition(worldPointOf(*energy) + engine::Vec3{0, 1, 0});
      return;
    }
    case TalkEvent::ShowHand: {
      auto* hand = tutorialHand.get();
      if (!hand) return;
      hand->setActive(true);
      if (handMove_) handMove_->kill();
      handMove_ = engine::doLocalMoveY(*hand, 300, 2);
      handMove_->setRelative().setLoops(-1, engine::LoopType::Restart);
      return;
    }
  }
}

// A delay of zero or less closes within this call, so talkNext runs the end hooks with the bubble
// already hidden.
void TalkManager::talkEnd(float delay) {
  auto close = [this] {
    speechBubbleObject->setActive(false);
    caption->setActive(false);
    startMove(engine::doMoveX(*character.get(), kCharOutX, 1));
    touchMaskPanel->setActive(false);
  };
  if (delay <= 0) {
    close();
  } else {
    DelayMethod::delay(*this, delay, close);
  }
}

void TalkManager::runEndHooks() {
  // The battle resumes before the end event, so a summon or game over comes after the pause is
  // lifted.
  if (TalkBattle* battle = this->battle()) battle->resumeFromTalk();
  runEvent(endEvent_);
}
