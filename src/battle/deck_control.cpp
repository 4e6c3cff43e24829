#include "battle/deck_control.h"

#include "battle/hand.h"
#include "core/game_context.h"
#include "core/list_extension.h"
#include "engine/log.h"
#include "rules/energy.h"

void DeckControl::start() {
  cardListClone = context_.run.deck();
  ListExtension::shuffle(cardListClone);
  const int slots = rules::handSlots(context_.run.effects());
  if (slots > rules::kBaseHandSlots) {
    handNum = slots;
    if (fourthHandPanel) fourthHandPanel->setActive(true);
  }
  engine::Ref<DeckControl> self(this);
  for (int i = 0; i < handNum && i < static_cast<int>(handObjects.size()); ++i) {
    engine::GameObject* slot = handObjects[static_cast<size_t>(i)].get();
    Hand* hand = slot ? slot->getBehaviour<Hand>() : nullptr;
    if (!hand) continue;
    if (cardListClone.empty()) {
      // A deck smaller than the hand leaves the last slots empty rather than failing.
      engine::logWarning("DeckControl: the deck holds fewer cards than the hand has slots");
      slot->setActive(false);
      continue;
    }
    hand->onPlayed = [self](Hand& played) {
      if (self) self->updateOnHandUse(played);
    };
    handScripts.emplace_back(hand);
    hand->setCardId(ListExtension::getAndRemove(cardListClone, 0));
  }
}

void DeckControl::updateOnHandUse(Hand& hand) {
  cardListClone.push_back(hand.getCardId());
  hand.setCardId(ListExtension::getAndRemove(cardListClone, 0));
}

bool DeckControl::playCard(int slot, engine::Vec3 at) {
  if (slot < 0 || slot >= static_cast<int>(handScripts.size())) return false;
  Hand* hand = handScripts[static_cast<size_t>(slot)].get();
  return hand && hand->playAt(at);
}
