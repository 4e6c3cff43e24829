/*
 * Shows the run's deck as a grid of tiles, lets the player pick one and passes the picked deck
 * index to the shop's callbacks. clickDeckUi opens it as a viewer with a pause, while the two
 * clickBuyButton methods open it for a tool without one. A tile press stores the pick that the
 * delete and upgrade buttons later act on. Every way out goes through close, which resets the
 * pick, the mode and the buttons for the next opening.
 */
#include "screens/deck_panel.h"

#include "battle/pause_holds.h"
#include "core/game_context.h"
#include "engine/engine.h"
#include "engine/required_refs.h"
#include "screens/card_detail_panel.h"
#include "screens/ui_refs.h"

void DeckPanel::start() {
  PauseHolds::install(engine());
  if (engine::requireRefs("DeckPanel", {{"cardDetailRoot", engine::isSet(cardDetailRoot)},
                                        {"selectablePanels", engine::isSet(selectablePanels)}}))
    cardDetailPanel = cardDetailRoot->getBehaviour<CardDetailPanel>();
}

void DeckPanel::activateDeckPanel() {
  gameObject().setActive(true);
  // Nothing is picked yet, so neither tool button may act.
  ui_refs::setInteractable(deleteButtonObject, false);
  ui_refs::setInteractable(upgradeButtonObject, false);
  const auto& deck = context_.run.deck();
  // Tile i stands for deck position i. With 12 cards and 30 tiles, tiles 0 to 11 are filled here
  // and the loop below hides 12 to 29.
  for (size_t i = 0; i < deck.size() && i < selectablePanels.size(); ++i) {
    auto* tile = ui_refs::tile(selectablePanels[i]);
    if (!tile) continue;
    tile->gameObject().setActive(true);
    const CardData* r = context_.cards().getCardData(deck[i]);
    if (r) tile->setSprite(r->sprite);
    tile->setTint(isUpgradeMode && (!r || !r->hasAdvance) ? kNoUpgradeTint
                                                          : engine::Color::white());
  }
  for (size_t i = deck.size(); i < selectablePanels.size(); ++i) {
    ui_refs::setActive(selectablePanels[i], false);
  }
}

void DeckPanel::clickDeckUi() {
  if (!isOpen()) {
    if (auto* holds = PauseHolds::of(engine())) holds->hold(PauseHolds::kDeck);
    pausedByMe_ = true;
    activateDeckPanel();
    return;
  }
  close();
}

void DeckPanel::close() {
  // Only a pause this list made is lifted (the shop's tool detour never paused the game); the
  // holds bring back the speed they found once no other pause is left.
  if (auto* holds = PauseHolds::of(engine()); holds && pausedByMe_) {
    holds->release(PauseHolds::kDeck);
  }
  pausedByMe_ = false;
  for (auto& ref : selectablePanels) {
    if (auto* tile = ui_refs::tile(ref)) {
      tile->setTint(engine::Color::white());
      tile->gameObject().setActive(false);
    }
  }
  cardDetailRoot->setActive(false);
  // Reads isUpgradeMode, so the flag may be cleared only after this line.
  if (isUpgradeMode) ui_refs::setActive(upgradeCardDetailRoot, false);
  gameObject().setActive(false);
  if (auto* before = beforeSelectedObject.get()) SelectablePanel::resetEmphasis(*before);
  beforeSelectedObject = {};
  beforeSelectedObjectIndex = -1;
  ui_refs::setActive(scrollView, true);
  ui_refs::setActive(deleteButtonObject, false);
  ui_refs::setInteractable(deleteButtonObject, false);
  ui_refs::setActive(upgradeButtonObject, false);
  ui_refs::setInteractable(upgradeButtonObject, false);
  ui_refs::setActive(upgradeArrow, false);
  isUpgradeMode = false;
}

void DeckPanel::onClickCardPanel(engine::ui::PointerEventData& eventData) {
  if (auto* tapped = eventData.pointerPress.get()) onClickCardPanel(*tapped);
}

void DeckPanel::onClickCardPanel(engine::GameObject& tapped) {
  int index = -1;
  // The deck index is found by comparing object addresses; a press on anything else leaves it at
  // -1 and is ignored.
  for (size_t i = 0; i < selectablePanels.size(); ++i) {
    if (selectablePanels[i].get() == &tapped) index = static_cast<int>(i);
  }
  const auto& deck = context_.run.deck();
  if (index < 0 || index >= static_cast<int>(deck.size())) return;
  // Needs the earlier pick to undo its emphasis, so it runs before beforeSelectedObject is
  // overwritten.
  SelectablePanel::emphasizeCard(tapped, beforeSelectedObject.get());
  beforeSelectedObject = tapped;
  const CardId id = deck[static_cast<size_t>(index)];
  if (!cardDetailPanel) cardDetailPanel = cardDetailRoot->getBehaviour<CardDetailPanel>();
  if (auto* detail = cardDetailPanel.get()) detail->setCardId(id);
  beforeSelectedObjectIndex = index;
  const CardData* r = context_.cards().getCardData(id);
  if (isUpgradeMode && r && r->hasAdvance) {
    if (upgradeCardDetailRoot) {
      if (auto* up = upgradeCardDetailRoot->getBehaviour<CardDetailPanel>())
        up->setCardId(r->advanceId);
    }
    ui_refs::setInteractable(upgradeButtonObject, true);
    ui_refs::setActive(scrollView, false);
    ui_refs::setActive(upgradeArrow, true);
  }
  ui_refs::setInteractable(deleteButtonObject, true);
}

void DeckPanel::clickBuyButtonDelete() {
  activateDeckPanel();
  ui_refs::setActive(deleteButtonObject, true);
}

void DeckPanel::clickBuyButtonUpgrade() {
  // Set before the list is filled, because activateDeckPanel greys out cards without an upgrade
  // only in this mode.
  isUpgradeMode = true;
  activateDeckPanel();
  ui_refs::setActive(upgradeButtonObject, true);
}

void DeckPanel::clickDeleteButton() {
  // Copied first because close resets the stored index to -1. The list is already closed when the
  // callback runs, so the callback may change the deck or open the list again.
  const int index = beforeSelectedObjectIndex;
  if (index < 0) return;
  close();
  if (deleteCard) deleteCard(index);
}

void DeckPanel::clickUpgradeButton() {
  const int index = beforeSelectedObjectIndex;
  // A picked card without an upgrade has a valid index too; the button, enabled only by picking an
  // upgradable card, is what rules it out.
  if (index < 0 || !ui_refs::interactable(upgradeButtonObject)) return;
  close();
  if (upgradeCard) upgradeCard(index);
}

void DeckPanel::clickCloseButton() {
  // The enabled upgrade button doubles as the sign that the upgraded form is showing. In that
  // state the first press only returns to the grid and disables the button, so the next press
  // closes the list.
  if (!isUpgradeMode || !ui_refs::interactable(upgradeButtonObject)) {
    close();
    return;
  }
  ui_refs::setInteractable(upgradeButtonObject, false);
  ui_refs::setActive(scrollView, true);
  ui_refs::setActive(upgradeCardDetailRoot, false);
  ui_refs::setActive(upgradeArrow, false);
}
