#include "battle/deck_control.h"

#include <algorithm>

#include "battle/field_view.h"
#include "battle/hand.h"
#include "core/game_context.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "play/action_layer.h"
#include "rules/energy.h"

namespace {

// The card on top of the draw pile, taken off it (the pile is never empty here: the start checks,
// and a played card goes back under the pile first).
CardId takeTop(std::vector<CardId>& pile) {
  const CardId top = pile.front();
  pile.erase(pile.begin());
  return top;
}

}  // namespace

// The engine is remembered so that the destructor leaves the same list that was joined here.
void DeckControl::onAttach() {
  listedIn_ = &engine();
  listedIn_->enlist(engine::kindOf<DeckControl>(), *this);
}

DeckControl::~DeckControl() {
  if (listedIn_) listedIn_->delist(engine::kindOf<DeckControl>(), *this);
}

void DeckControl::start() {
  registerActions();
  cardListClone = context_.run.deck();
  engine::shuffle(cardListClone, context_.random);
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
    hand->slot = static_cast<int>(handScripts.size());
    handScripts.emplace_back(hand);
    hand->setCardId(takeTop(cardListClone));
  }
}

void DeckControl::registerActions() {
  engine::Ref<DeckControl> self(this);
  play::actionLayer(engine()).addHandler<play::PlayCard>(
      gameObject(),
      [self](const play::Action& action) {
        const auto& a = std::get<play::PlayCard>(action);
        return self && self->canPlay(a.slot, {a.x, a.y, 0}) &&
               self->playCard(a.slot, {a.x, a.y, 0});
      },
      [self](std::vector<play::Action>& out) {
        if (!self) return;
        // The point is checked once (a ray cast), then each slot's card and energy.
        const engine::Vec3 at = self->suggestedPoint();
        bool pointOpen = false, checked = false;
        for (int i = 0; i < static_cast<int>(self->handScripts.size()); ++i) {
          if (!self->slotReady(i)) continue;
          // The ray cast waits for the first ready slot, so nothing is cast while no card can be
          // paid or the battle is paused.
          if (!checked) {
            pointOpen = self->pointOpen(at);
            checked = true;
          }
          if (pointOpen) out.emplace_back(play::PlayCard{i, at.x, at.y});
        }
      });
}

bool DeckControl::canPlay(int slot, engine::Vec3 at) const {
  return slotReady(slot) && pointOpen(at);
}

bool DeckControl::slotReady(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(handScripts.size())) return false;
  const Hand* hand = handScripts[static_cast<size_t>(slot)].get();
  if (!hand || !hand->gameObject().activeInHierarchy() || !hand->affordable()) return false;
  return engine().time().timeScale > 0;  // paused: the deck list, the pause panel
}

bool DeckControl::pointOpen(engine::Vec3 at) const {
  const engine::Engine& e = engine();
  // The play area must be under the point, as for a released card, and no panel of a canvas
  // drawn over the battle's (a result, the talk, a list) may cover it. The battle's own marks
  // and the dragged card itself do not.
  const auto hits = engine::ui::raycastAll(e, field_view::worldToScreen(e, at));
  const auto field = std::find_if(hits.begin(), hits.end(), [](const auto& hit) {
    return hit.gameObject && hit.gameObject->tag() == Hand::kDropFieldTag;
  });
  if (field == hits.end()) return false;
  const int order = field->canvas ? field->canvas->sortingOrder : 0;
  // Only hits listed before the play area count, and only from a canvas with a higher order. With
  // the area at order 0, a panel at order 10 blocks the point, while a mark at order 0 does not.
  return std::none_of(hits.begin(), field, [order](const auto& hit) {
    return hit.canvas && hit.canvas->sortingOrder > order;
  });
}

engine::Vec3 DeckControl::suggestedPoint() const {
  const engine::Engine& e = engine();
  const engine::GameObject* field = dropField.get();
  const auto* rect = field ? field->getBehaviour<engine::ui::RectTransform>() : nullptr;
  if (!rect) return {0, 0, 0};
  const engine::Rect r = rect->screenRect();
  return field_view::screenToWorld(e, {r.x + r.w / 2, r.y + r.h / 2});
}

void DeckControl::updateOnHandUse(Hand& hand) {
  cardListClone.push_back(hand.getCardId());
  hand.setCardId(takeTop(cardListClone));
}

// Checks only the slot here and the energy through playAt. Pause and the point are left to
// canPlay, which the action handler asks first.
bool DeckControl::playCard(int slot, engine::Vec3 at) {
  if (slot < 0 || slot >= static_cast<int>(handScripts.size())) return false;
  Hand* hand = handScripts[static_cast<size_t>(slot)].get();
  return hand && hand->playAt(at);
}
