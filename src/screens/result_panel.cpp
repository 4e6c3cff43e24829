/*
 * Runs the reward step between a won battle and the next scene. setUp pays the gold, draws the
 * offers and resets the choice, once per showing; a tap on a tile then records the selection, and
 * confirming adds that card or treasure to the run. Confirm and skip both end in
 * procNextSceneTrans, where the suspend toggle decides between the title and the next stage. The
 * leaving_ flag, cleared by setUp, closes the panel to further rewards once it is on its way out.
 */
#include "screens/result_panel.h"

#include <algorithm>

#include "core/game_context.h"
#include "core/phrases.h"
#include "core/stage_table.h"
#include "dialogue/talk_manager.h"
#include "engine/delay_method.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/required_refs.h"
#include "engine/ui/widgets.h"
#include "rules/handicaps.h"
#include "rules/prices.h"
#include "rules/rewards.h"
#include "screens/card_detail_panel.h"
#include "screens/screen_widgets.h"
#include "screens/ui_refs.h"

void ResultPanel::onAttach() {
  listedIn_ = &engine();
  listedIn_->enlist(engine::kindOf<ResultPanel>(), *this);
}

// Uses the engine remembered by onAttach, so a panel that was never attached has nothing to
// delist. That engine must still exist when the panel is destroyed.
ResultPanel::~ResultPanel() {
  if (listedIn_) listedIn_->delist(engine::kindOf<ResultPanel>(), *this);
}

void ResultPanel::show() {
  gameObject().setActive(true);
  setUp();
}

// Reached from show, start and onEnable, so setUpDone_ must stop the repeats: a second pass would
// pay the gold again and redraw the offers. onDisable clears the flag, which makes the next
// showing a new one.
void ResultPanel::setUp() {
  if (setUpDone_) return;
  // The references are checked on the first call alone, so missing ones are not logged at each
  // showing. If one is missing, setUp stops here every time, before any gold or offer.
  if (!checked_) {
    checked_ = true;
    wired_ = engine::requireRefs(
        "ResultPanel", {{"selectablePanel", engine::isSet(selectablePanel)},
                        {"cardDetailRoot", engine::isSet(cardDetailRoot)},
                        {"confirmButton", engine::isSet(confirmButton)},
                        {"suspendButtonText", engine::isSet(suspendButtonText)},
                        {"clearText", engine::isSet(clearText)},
                        {"speechBubbleObject", engine::isSet(speechBubbleObject)},
                        {"speechBubbleTextObject", engine::isSet(speechBubbleTextObject)}});
  }
  if (!wired_) return;
  setUpDone_ = true;
  leaving_ = false;
  suspendChosen = false;
  beforeSelectedObject = {};
  RunState& run = context_.run;
  const int stage = run.stage();
  const int deck = static_cast<int>(run.deck().size());

  // The gold depends on deck size and HP, and is worked out before healHero runs and before a
  // reward can enlarge the deck. The handicaps then adjust the finished sum.
  gold_ = rules::handicappedClearGold(
      rules::clearGold(context_.stages().getStageClearGold(stage, run.mode()), deck, run.hp(),
                       run.effects()),
      run.handicaps());
  if (run.effects().clearHealDeckDivisor != 0 && healHero)
    healHero(rules::clearHeal(deck, run.effects()));

  isBoss_ = StageTable::isBossStage(stage);
  bool deckFull = false;
  cardOffers.clear();
  treasureOffers.clear();
  if (isBoss_) {
    treasureOffers = context_.treasures().drawUnownedOfRank(TreasureStruct::Rank::Rank3, 3,
                                                            run.treasures(), context_.random);
    // Fewer than three treasures may come back. With one left to offer, the first tile shows and
    // the other two are hidden.
    for (size_t i = 0; i < selectablePanel.size(); ++i) {
      auto* tile = ui_refs::tile(selectablePanel[i]);
      if (!tile) continue;
      tile->gameObject().setActive(i < treasureOffers.size());
      if (i < treasureOffers.size()) tile->setSprite(treasureOffers[i]->sprite);
    }
  } else {
    cardOffers = context_.cards().drawOffersByRarity(3, stage, context_.random);
    for (size_t i = 0; i < selectablePanel.size() && i < cardOffers.size(); ++i) {
      if (auto* tile = ui_refs::tile(selectablePanel[i])) {
        // Tiles are switched on again here because a boss reward may have hidden them.
        tile->gameObject().setActive(true);
        tile->setSprite(cardOffers[i]->sprite);
      }
    }
    deckFull = !rules::canAddCard(deck);
  }

  std::string headline =
      context_.text(kClearText) + "\n\n" + phrases::goldEarned(context_.language, gold_) + "\n";
  run.earnGold(gold_);
  if (deckFull) {
    headline += context_.text(kCardLimitText);
    ui_refs::setActive(confirmButton, false);
  } else {
    headline += context_.text(kChoiceText);
  }
  ui_refs::setText(clearText, headline);
  // Stays unlit until a tap selects a tile that has an offer.
  ui_refs::setInteractable(confirmButton, false);
  ui_refs::setWords(suspendButtonText,
                    context_.words(suspendChosen ? kSuspendCancelText : kSuspendText));
  ui_refs::setActive(suspendNote, suspendChosen);
  showTip();
}

void ResultPanel::showTip() {
  int index = context_.profile().getTipCount();
  // A stored count outside the table (an edited profile) starts the tips again.
  if (index < 0 || index >= kTipCount) index = 0;
  // The delayed steps can outlive the panel, so they hold a Ref and test it before each use
  // instead of capturing this.
  engine::Ref<ResultPanel> self(this);
  DelayMethod::delay(*this, 1.0f, [self, index] {
    if (!self) return;
    if (auto* g = self->speechBubbleObject->getBehaviour<engine::Graphic>())
      engine::doFade(*g, 1, 0.5f);
    DelayMethod::delay(*self.get(), 0.5f, [self, index] {
      if (!self) return;
      if (auto* text = ui_refs::text(self->speechBubbleTextObject)) {
        TalkManager::typeLine(*text, self->context_.text(kTips[static_cast<size_t>(index)]),
                              self->typingSe);
      }
      // The count moves on only when the tip starts typing, about 1.5 s in; a panel destroyed
      // sooner leaves the same tip for next time. After the last index, (20 + 1) % 21 returns to
      // 0.
      self->context_.profile().setTipCount((index + 1) % kTipCount);
    });
  });
}

// A null panel gives -1. Without that test, an empty selection would match a tile reference that
// is unset.
int ResultPanel::indexOf(const engine::GameObject* panel) const {
  for (size_t i = 0; i < selectablePanel.size(); ++i) {
    if (panel && selectablePanel[i].get() == panel) return static_cast<int>(i);
  }
  return -1;
}

void ResultPanel::onClickCardPanel(engine::ui::PointerEventData& eventData) {
  if (auto* tapped = eventData.pointerPress.get()) onClickCardPanel(*tapped);
}

void ResultPanel::onClickCardPanel(engine::GameObject& tapped) {
  const int i = indexOf(&tapped);
  if (i < 0) return;
  // Must come before the assignment below, since it needs the previously selected tile as well as
  // the new one.
  SelectablePanel::emphasizeCard(tapped, beforeSelectedObject.get());
  beforeSelectedObject = tapped;
  auto* detail = cardDetailRoot->getBehaviour<CardDetailPanel>();
  const auto idx = static_cast<size_t>(i);
  if (isBoss_ && idx < treasureOffers.size()) {
    if (detail) detail->setTreasureId(treasureOffers[idx]->id);
  } else if (!isBoss_ && idx < cardOffers.size()) {
    if (detail) detail->setCardId(cardOffers[idx]->cardId);
  } else {
    return;
  }
  ui_refs::setInteractable(confirmButton, true);
}

// Acts on the tile last tapped and does nothing without one. The leaving_ test comes before the
// reward is added, so a second press during the fade cannot add it twice.
void ResultPanel::onClickConfirmButton() {
  const int i = indexOf(beforeSelectedObject.get());
  if (i < 0 || leaving_) return;
  const auto idx = static_cast<size_t>(i);
  if (isBoss_) {
    if (idx >= treasureOffers.size()) return;
    context_.run.addTreasure(treasureOffers[idx]->id);
  } else {
    // The confirm button is hidden for a full deck; a stale press must not pass the limit.
    if (idx >= cardOffers.size() ||
        !rules::canAddCard(static_cast<int>(context_.run.deck().size())))
      return;
    context_.run.addCard(cardOffers[idx]->cardId);
  }
  procNextSceneTrans();
}

// setUpDone_ ensures the offers were drawn for this showing. The deck limit counts for cards
// alone; a treasure can be taken with a full deck.
bool ResultPanel::canTake(int index) const {
  if (leaving_ || !setUpDone_ || index < 0 || index >= static_cast<int>(selectablePanel.size()))
    return false;
  const engine::GameObject* tile = selectablePanel[static_cast<size_t>(index)].get();
  if (!tile || !tile->activeInHierarchy()) return false;
  const auto idx = static_cast<size_t>(index);
  if (isBoss_) return idx < treasureOffers.size();
  return idx < cardOffers.size() && rules::canAddCard(static_cast<int>(context_.run.deck().size()));
}

// Goes through the same two handlers as the player's taps, so highlight, detail and limits behave
// alike. canTake has already covered the cases in which confirming would return early.
bool ResultPanel::takeReward(int index) {
  if (!canTake(index)) return false;
  onClickCardPanel(*selectablePanel[static_cast<size_t>(index)].get());
  onClickConfirmButton();
  return true;
}

// Gives up the reward but not the gold, which setUp has already paid.
void ResultPanel::onClickSkipButton() { procNextSceneTrans(); }

void ResultPanel::onClickSuspendButton() {
  switchSuspendButton(suspendChosen, suspendButtonText, context_, suspendNote);
}

// Only flips the flag and its display; nothing is suspended until procNextSceneTrans reads the
// flag. The state is passed in, so the function needs no panel instance.
void ResultPanel::switchSuspendButton(bool& flag, engine::ObjectRef text,
                                      const GameContext& context, engine::ObjectRef note) {
  flag = !flag;
  ui_refs::setWords(text, context.words(flag ? kSuspendCancelText : kSuspendText));
  ui_refs::setActive(note, flag);
}

engine::ObjectRef ResultPanel::buildSuspendNote(engine::GameObject& parent,
                                                const GameContext& context, engine::Vec2 position) {
  namespace ui = engine::ui;
  ui::Image& back = ui::createPanel(parent, "SuspendNote", ui::anchor::kBottom, position,
                                    {1000, 80}, engine::Color::hex(0x4A3A66), 30);
  // The note is for reading only and must not catch taps.
  back.raycastTarget = false;
  ui::Text& words =
      screen_widgets::label(back.gameObject(), "Label", context.words(kSuspendNoteText), 38,
                            ui::anchor::kCenter, {0, 0}, {960, 70}, engine::Color::white());
  words.shrinkToFit = true;
  back.gameObject().setActive(false);
  return back.gameObject();
}

void ResultPanel::procNextSceneTrans() {
  // One way out per screen: a second tap during the fade must not advance the stage again.
  if (leaving_) return;
  leaving_ = true;
  // Gold and any chosen reward are already in the run at this point, whichever way it goes.
  if (suspendChosen) {
    context_.sceneFlow().backToTitle(true);
  } else {
    context_.sceneFlow().toNextStage();
  }
}
