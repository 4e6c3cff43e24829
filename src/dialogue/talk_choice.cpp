// The two answer buttons and where each answer leads.
#include "dialogue/talk_manager.h"
#include "engine/ui/text.h"

namespace {

void showButton(const engine::ObjectRef& button, const engine::ObjectRef& labelText,
                const std::string& text) {
  if (auto* b = button.get()) b->setActive(true);
  auto* o = labelText.get();
  if (auto* label = o ? o->getBehaviour<engine::ui::Text>() : nullptr) label->setText(text);
}

}  // namespace

void TalkManager::showAnswers() {
  const std::string none;
  showButton(leftButton, leftButtonText, sequenceAnswer.size() > 0 ? sequenceAnswer[0] : none);
  showButton(rightButton, rightButtonText, sequenceAnswer.size() > 1 ? sequenceAnswer[1] : none);
}

void TalkManager::clickButton(const engine::ObjectRef& button) {
  // Only a shown button answers: a second click in the same frame finds both hidden.
  if (!button || !button->activeSelf()) return;
  if (auto* l = leftButton.get()) l->setActive(false);
  if (auto* r = rightButton.get()) r->setActive(false);
  const size_t answer = button == leftButton ? 0 : 1;
  if (answer < answerTargets_.size() && !answerTargets_[answer].empty()) {
    startConversation(answerTargets_[answer]);
  }
}
