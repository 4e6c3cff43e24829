/*
 * Keeps a text in step with one value of the run, chosen by `uiid`. start paints it once and notes
 * what was painted; update compares the run with that note and rebuilds the string only when they
 * differ. The stage readout watches the language instead, so its number is read at start and again
 * when the language changes. At stage 0 the HP, gold and stage readouts switch their objects off,
 * while the ruby marker is switched on.
 */
#include "battle/hud/value_readout.h"

#include "core/game_context.h"
#include "engine/ui/text.h"

namespace {
std::string hpText(const RunState& run) {
  return "HP:" + std::to_string(run.hp()) + "/" + std::to_string(run.maxHp());
}
std::string goldText(const RunState& run) { return std::to_string(run.gold()) + "G"; }
int deckSize(const RunState& run) { return static_cast<int>(run.deck().size()); }
}  // namespace

ValueReadout::ValueReadout(const GameContext& context) : run_(context.run), context_(context) {}

Language ValueReadout::language() const { return context_.language; }

void ValueReadout::show(const std::string& value) {
  if (auto* t = text.get()) t->setText(value);
}

void ValueReadout::showStage() {
  shownLanguage_ = language();
  show(pick(shownLanguage_, stagePrefix) + std::to_string(run_.stage()));
}

void ValueReadout::start() {
  // A text wired beforehand wins; otherwise the one on this object is used, and with neither
  // `show` quietly does nothing.
  if (!text) text = gameObject().getBehaviour<engine::ui::Text>();
  // The opening ruby shop of the no-power modes is stage 0.
  const bool rubyShop = run_.stage() == 0;
  switch (uiid) {
    case UiId::Hp:
      show(hpText(run_));
      hpOld = run_.hp();
      if (rubyShop) gameObject().setActive(false);
      break;
    case UiId::Gold:
      show(goldText(run_));
      goldOld = run_.gold();
      if (rubyShop) gameObject().setActive(false);
      break;
    case UiId::Stage:
      showStage();
      if (rubyShop) gameObject().setActive(false);
      break;
    case UiId::Deck:
      deckOld = deckSize(run_);
      show(std::to_string(deckOld));
      break;
    case UiId::Ruby:
      gameObject().setActive(rubyShop);
      break;
  }
}

void ValueReadout::update() {
  switch (uiid) {
    case UiId::Deck:
      if (deckSize(run_) != deckOld) {
        deckOld = deckSize(run_);
        show(std::to_string(deckOld));
      }
      break;
    case UiId::Gold:
      if (run_.gold() != goldOld) {
        goldOld = run_.gold();
        show(goldText(run_));
      }
      break;
    case UiId::Hp:
      if (run_.hp() != hpOld) {
        hpOld = run_.hp();
        show(hpText(run_));
      }
      break;
    case UiId::Stage:
      // The settings can change the language under an open battle.
      if (language() != shownLanguage_) showStage();
      break;
    case UiId::Ruby:
      break;
  }
}
