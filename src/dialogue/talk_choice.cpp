// The two answer buttons and where each answer leads.
#include "core/game_context.h"
#include "dialogue/talk_manager.h"
#include "dialogue/talk_music.h"
#include "engine/ui/text.h"

namespace {

// Shows the answers to a question and turns a click into the next conversation. showAnswers fills
// both buttons from sequenceAnswer; clickButton hides them, works out which question was asked
// from the current line and the play count, and passes the lines that follow to talkSequenceStart.
void showButton(const engine::ObjectRef& button, const engine::ObjectRef& labelObj,
                const std::string& text) {
  if (auto* b = button.get()) b->setActive(true);
  auto* o = labelObj.get();
  if (auto* label = o ? o->getBehaviour<engine::ui::Text>() : nullptr) label->setText(text);
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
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
  if (sequenceIndex < 0 || static_cast<size_t>(sequenceIndex) >= sequenceLines.size()) return;
  const auto index = static_cast<size_t>(sequenceIndex);
  const std::string& q = sequenceLines[index];
  const bool left = button == leftButton;
  // Compares the text at the current index only, so a table matches just when its own row at that
  // position is being shown.
  auto rowIs = [&](const LineTable& table) {
    return index < table.size() && q == inLanguage(table[index]);
  };

  std::vector<std::string> next;
  if (rowIs(originLineList)) {
    if (left) next.push_back(inLanguage(originReply1));
    append(next, convertArrayToList(originLineList2));
  } else {
    switch (context_.profile().getPlayCount()) {
      case 2:
        if (rowIs(sheepLineList21)) {
          if (!left) {
            // Refusing to fight leads to a second question, so this starts its own sequence and
            // returns before the one below, which has no answers.
            talkSequenceStart(convertArrayToList(sheepLineList23), true,
                              convertArrayToList(sheepAnswerList22), true);
            return;
          }
          next = convertArrayToList(sheepLineList22);
        } else {
          // This is the second question of run two. Both answers lead to the same fight, so `left`
          // is not read.
          talk_music::stopBGM(engine());
          freezeChar();
          next = convertArrayToList(sheepLineList24);
        }
        break;
      case 3:
        next = convertArrayToList(sheepLineList32);
        break;
      // Any play count other than 2 or 3 gets the first run's replies.
      default:
        next.push_back(inLanguage(left ? sheepReply111 : sheepReply112));
        append(next, convertArrayToList(sheepLineList12));
        break;
    }
  }
  talkSequenceStart(next, false, {}, true);
}
