#include "screens/result_panel.h"

#include <algorithm>

#include "battle/treasures_owned.h"
#include "battle/unit.h"
#include "core/card_list.h"
#include "core/delay_method.h"
#include "core/global_parameter.h"
#include "core/save_data.h"
#include "core/stage_table.h"
#include "core/tag_manager.h"
#include "core/treasure.h"
#include "dialogue/talk_manager.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "presentation/mb_localize.h"
#include "screens/card_detail_panel.h"
#include "screens/ui_refs.h"

int ResultPanel::clearGold(int stageNum) {
  int gold = StageTable().getStageClearGold(stageNum);
  const int deck = static_cast<int>(GlobalParameter::decklist.size());
  if (owns(TreasureId::DonationBox)) gold += deck / 3 * 5;
  if (owns(TreasureId::Insurance) && GlobalParameter::getHP() <= 20) gold *= 2;
  return gold;
}

void ResultPanel::setUp() {
  if (setUpDone_) return;
  setUpDone_ = true;
  leaving_ = false;
  suspendFlg = false;
  beforeSelectedObject = {};
  const int stage = GlobalParameter::getStageNum();
  const int deck = static_cast<int>(GlobalParameter::decklist.size());

  gold_ = clearGold(stage);
  if (owns(TreasureId::Nabe)) {
    if (auto* hero = engine().find(TagManager::PLAYER_TAG)) {
      if (auto* unit = hero->getBehaviour<Unit>()) unit->increaseHp(deck / 2);
    }
  }

  isBoss_ = StageTable::isBossStage(stage);
  bool deckFull = false;
  cardDatas.clear();
  treasureDatas.clear();
  if (isBoss_) {
    const Treasure& catalog = treasure ? *treasure : Treasure::shared();
    treasureDatas = catalog.getTreasureListByRank(TreasureStruct::Rank::Rank3, 3);
    for (size_t i = 0; i < selectablePanel.size(); ++i) {
      auto* tile = ui_refs::tile(selectablePanel[i]);
      if (!tile) continue;
      tile->gameObject().setActive(i < treasureDatas.size());
      if (i < treasureDatas.size()) tile->setSprite(treasureDatas[i]->sprite);
    }
  } else {
    const CardList& cards = cardList ? *cardList : CardList::shared();
    cardDatas = cards.GetCardDatasByRarity(3);
    for (size_t i = 0; i < selectablePanel.size() && i < cardDatas.size(); ++i) {
      if (auto* tile = ui_refs::tile(selectablePanel[i])) {
        tile->gameObject().setActive(true);
        tile->setSprite(cardDatas[i]->sprite);
      }
    }
    deckFull = deck >= kDeckLimit;
  }

  std::string headline = mbLocalize::pick(clearStr) + "\n\n" + std::to_string(gold_) +
                         mbLocalize::pick(goldStr) + "\n";
  GlobalParameter::addGold(gold_);
  if (deckFull) {
    headline += mbLocalize::pick(cardLimitStr);
    ui_refs::setActive(confirmButton, false);
  } else {
    headline += mbLocalize::pick(choiceStr);
  }
  ui_refs::setText(clearTextObj, headline);
  ui_refs::setInteractable(confirmButton, false);
  ui_refs::setText(suspendButtonTextObj, mbLocalize::pick(suspendStr));
  showTip();
}

void ResultPanel::showTip() {
  int index = SaveData().getTipCount();
  // A stored count outside the table (an edited profile) starts the tips again.
  if (index < 0 || index >= kTipCount) index = 0;
  engine::Ref<ResultPanel> self(this);
  DelayMethod::delay(*this, 1.0f, [self, index] {
    if (!self) return;
    if (auto* bubble = self->FukidashiObj.get()) {
      if (auto* g = bubble->getBehaviour<engine::Graphic>()) engine::doFade(*g, 1, 0.5f);
    }
    DelayMethod::delay(*self.get(), 0.5f, [self, index] {
      if (!self) return;
      if (auto* text = ui_refs::text(self->FukidashiTextObj)) {
        talkManager::MyDOText(*text, mbLocalize::pick(tipsList[static_cast<size_t>(index)]),
                              self->serifSe);
      }
      SaveData().setTipCount((index + 1) % kTipCount);
    });
  });
}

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
  SelectablePanel::emphasizeCard(tapped, beforeSelectedObject.get());
  beforeSelectedObject = tapped;
  auto* detail = cardDetailPanelObj ? cardDetailPanelObj->getBehaviour<CardDetailPanel>() : nullptr;
  const auto idx = static_cast<size_t>(i);
  if (isBoss_ && idx < treasureDatas.size()) {
    if (detail) detail->setTreasureId(treasureDatas[idx]->id);
  } else if (!isBoss_ && idx < cardDatas.size()) {
    if (detail) detail->setCardId(cardDatas[idx]->cardId);
  } else {
    return;
  }
  ui_refs::setInteractable(confirmButton, true);
}

void ResultPanel::onClickConfirmButton() {
  const int i = indexOf(beforeSelectedObject.get());
  if (i < 0 || leaving_) return;
  const auto idx = static_cast<size_t>(i);
  if (isBoss_) {
    if (idx >= treasureDatas.size()) return;
    Treasure::addPlayerTreasure(treasureDatas[idx]->id);
  } else {
    // The confirm button is hidden for a full deck; a stale press must not pass the limit.
    if (idx >= cardDatas.size() || static_cast<int>(GlobalParameter::decklist.size()) >= kDeckLimit)
      return;
    GlobalParameter::decklist.push_back(cardDatas[idx]->cardId);
  }
  procNextSceneTrans();
}

void ResultPanel::onClickSkipButton() { procNextSceneTrans(); }

void ResultPanel::onClickSuspendButton() { switchSuspendButton(suspendFlg, suspendButtonTextObj); }

void ResultPanel::switchSuspendButton(bool& flag, engine::ObjectRef text) {
  flag = !flag;
  ui_refs::setText(text, mbLocalize::pick(flag ? suspendCancelStr : suspendStr));
}

void ResultPanel::procNextSceneTrans() {
  // One way out per screen: a second tap during the fade must not advance the stage again.
  if (leaving_) return;
  leaving_ = true;
  if (suspendFlg) {
    StageTable::backToTitle(engine(), true);
  } else {
    StageTable::promoteNextScene(engine());
  }
}
