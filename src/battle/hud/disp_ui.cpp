/*
 * Shows one value from the global run parameters as text, chosen by uiid. start writes the first
 * text and remembers the value shown; update compares the current value with that memory and
 * rewrites the text only on a difference. Stage 0 counts as the ruby shop, which decides at start
 * which readouts are visible.
 */
#include "battle/hud/disp_ui.h"

#include "core/global_parameter.h"
#include "engine/ui/text.h"
#include "presentation/mb_localize.h"

namespace {
bool isRubyShop() { return GlobalParameter::getStageNum() == 0; }

std::string hpText() {
  return "HP:" + std::to_string(GlobalParameter::getHP()) + "/" +
         std::to_string(GlobalParameter::getHPMax());
}
std::string goldText() { return std::to_string(GlobalParameter::getGold()) + "G"; }
int deckSize() { return static_cast<int>(GlobalParameter::decklist.size()); }
}  // namespace

void DispUI::show(const std::string& value) {
  if (auto* t = text.get()) t->setText(value);
}

void DispUI::start() {
  // A text assigned beforehand is kept; otherwise the one on the same object is used, and show
  // does nothing if there is none.
  if (!text) text = gameObject().getBehaviour<engine::ui::Text>();
  switch (uiid) {
    case UIID::HP:
      show(hpText());
      hpOld = GlobalParameter::getHP();
      if (isRubyShop()) gameObject().setActive(false);
      break;
    case UIID::GOLD:
      show(goldText());
      goldOld = GlobalParameter::getGold();
      if (isRubyShop()) gameObject().setActive(false);
      break;
    case UIID::STAGE:
      // The language index picks the prefix once here, as update leaves the stage text alone.
      show(stageStr[static_cast<size_t>(mbLocalize::getLanguageIndex())] +
           std::to_string(GlobalParameter::getStageNum()));
      if (isRubyShop()) gameObject().setActive(false);
      break;
    // The deck count stays visible in the ruby shop, unlike HP, gold and stage.
    case UIID::Deck:
      deckOld = deckSize();
      show(std::to_string(deckOld));
      break;
    case UIID::Ruby:
      gameObject().setActive(isRubyShop());
      break;
  }
}

void DispUI::update() {
  switch (uiid) {
    case UIID::Deck:
      if (deckSize() != deckOld) {
        deckOld = deckSize();
        show(std::to_string(deckOld));
      }
      break;
    case UIID::GOLD:
      if (GlobalParameter::getGold() != goldOld) {
        goldOld = GlobalParameter::getGold();
        show(goldText());
      }
      break;
    case UIID::HP:
      if (GlobalParameter::getHP() != hpOld) {
        hpOld = GlobalParameter::getHP();
        show(hpText());
      }
      break;
    case UIID::STAGE:
    case UIID::Ruby:
      break;
  }
}
