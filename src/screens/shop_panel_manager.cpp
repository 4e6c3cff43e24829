#include "screens/shop_panel_manager.h"

#include "battle/treasures_owned.h"
#include "core/card_list.h"
#include "core/delay_method.h"
#include "core/global_parameter.h"
#include "core/save_data.h"
#include "core/stage_table.h"
#include "core/treasure.h"
#include "dialogue/talk_manager.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "presentation/mb_localize.h"
#include "screens/card_detail_panel.h"
#include "screens/deck_list_panel.h"
#include "screens/result_panel.h"
#include "screens/ruby_disp_ui.h"
#include "screens/screen_sound.h"
#include "screens/ui_refs.h"

bool ShopPanelManager::isRubyShop() { return GlobalParameter::getStageNum() == 0; }

int ShopPanelManager::moneyHeld() {
  return isRubyShop() ? SaveData().getRuby() : GlobalParameter::getGold();
}

CardDetailPanel* ShopPanelManager::detail() {
  if (!cardDetailPanel && cardDetailPanelObj)
    cardDetailPanel = cardDetailPanelObj->getBehaviour<CardDetailPanel>();
  return cardDetailPanel.get();
}

void ShopPanelManager::start() {
  time().timeScale = 1;
  detail();
  const bool ruby = isRubyShop();
  auto label = [ruby](SelectablePanel& tile, int price) {
    if (ruby) {
      tile.setTextInt(price);
    } else {
      tile.setTextGold(price);
    }
  };
  const CardList& cards = cardList ? *cardList : CardList::shared();
  cardDatas = cards.GetCardDatas(3);
  for (size_t i = 0; i < unitPanels.size(); ++i) {
    auto* tile = ui_refs::tile(unitPanels[i]);
    if (!tile) continue;
    tile->gameObject().setActive(i < cardDatas.size());
    if (i >= cardDatas.size()) continue;
    tile->setSprite(cardDatas[i]->sprite);
    label(*tile, unitPrices[static_cast<size_t>(cardDatas[i]->rank)]);
  }
  const Treasure& catalog = treasure ? *treasure : Treasure::shared();
  treasureStructs = catalog.getDonthaveTreasure(3, true);
  for (size_t i = 0; i < treasurePanels.size(); ++i) {
    auto* tile = ui_refs::tile(treasurePanels[i]);
    if (!tile) continue;
    tile->gameObject().setActive(i < treasureStructs.size());
    if (i >= treasureStructs.size()) continue;
    tile->setSprite(treasureStructs[i]->sprite);
    label(*tile, treasurePrices[static_cast<size_t>(treasureStructs[i]->rank)]);
  }
  setToolPrice();
  ui_refs::setInteractable(confirmButton, false);
  ui_refs::setText(suspendButtonTextObj, mbLocalize::pick(ResultPanel::suspendStr));
}

void ShopPanelManager::setToolPrice() {
  if (isRubyShop()) {
    auto setPicture = [](const engine::ObjectRef& ref, const std::string& picture) {
      if (auto* image = ref ? ref->getBehaviour<engine::ui::Image>() : nullptr)
        image->setPicture(picture);
    };
    setPicture(upgradeImageObj, powerImage);
    setPicture(deleteImageObj, goldImage);
    for (const auto* ref : {&lifeTextObject, &upgradeTextObject, &deleteTextObject})
      ui_refs::setText(*ref, std::to_string(rubyShopPrice));
    return;
  }
  ui_refs::setText(lifeTextObject, std::to_string(getToolPrice(0)) + "G");
  ui_refs::setText(upgradeTextObject, std::to_string(getToolPrice(1)) + "G");
  ui_refs::setText(deleteTextObject, std::to_string(getToolPrice(2)) + "G");
}

int ShopPanelManager::getToolPrice(int index) const {
  if (isRubyShop()) return rubyShopPrice;
  switch (index) {
    case 0:
      return owns(TreasureId::MembershipCard)
                 ? 10
                 : GlobalParameter::buyLifeCount * LIFE_PRICE + LIFE_PRICE;
    case 1: {
      int p = GlobalParameter::buyUpgradeCount * UPGRDAE_PRICE + UPGRDAE_PRICE;
      return owns(TreasureId::StarDust) ? p / 2 : p;
    }
    default: {
      int p = GlobalParameter::buyDeleteCount * DELETE_PRICE + DELETE_PRICE;
      return owns(TreasureId::WashingBoad) ? p / 2 : p;
    }
  }
}

ShopPanelManager::Pick ShopPanelManager::locate(const engine::GameObject* panel) const {
  if (!panel) return {};
  for (size_t i = 0; i < unitPanels.size(); ++i)
    if (unitPanels[i].get() == panel && i < cardDatas.size())
      return {Kind::Unit, static_cast<int>(i)};
  for (size_t i = 0; i < treasurePanels.size(); ++i)
    if (treasurePanels[i].get() == panel && i < treasureStructs.size())
      return {Kind::Treasure, static_cast<int>(i)};
  if (lifePanel.get() == panel) return {Kind::Life, 0};
  if (upgradePanel.get() == panel) return {Kind::Upgrade, 0};
  if (deletePanel.get() == panel) return {Kind::Delete, 0};
  return {};
}

int ShopPanelManager::priceOf(Pick pick) const {
  const auto i = static_cast<size_t>(pick.index);
  switch (pick.kind) {
    case Kind::Unit:
      return unitPrices[static_cast<size_t>(cardDatas[i]->rank)];
    case Kind::Treasure:
      return treasurePrices[static_cast<size_t>(treasureStructs[i]->rank)];
    case Kind::Life:
      return getToolPrice(0);
    case Kind::Upgrade:
      return getToolPrice(1);
    case Kind::Delete:
      return getToolPrice(2);
    case Kind::None:
      break;
  }
  return 0;
}

bool ShopPanelManager::blocked(Pick pick) const {
  const int deck = static_cast<int>(GlobalParameter::decklist.size());
  if (pick.kind == Kind::Unit) return deck >= kDeckLimit;
  if (pick.kind == Kind::Delete) return deck < kDeleteMinimum;
  return pick.kind == Kind::None;
}

bool ShopPanelManager::canBuySelected() const {
  Pick pick = locate(beforeSelectedObject.get());
  if (pick.kind == Kind::None || !beforeSelectedObject->activeSelf()) return false;
  return moneyHeld() >= priceOf(pick) && !blocked(pick);
}

void ShopPanelManager::onClickCardPanel(engine::ui::PointerEventData& eventData) {
  if (auto* tapped = eventData.pointerPress.get()) onClickCardPanel(*tapped);
}

void ShopPanelManager::onClickCardPanel(engine::GameObject& tapped) {
  Pick pick = locate(&tapped);
  if (pick.kind == Kind::None) return;
  SelectablePanel::emphasizeCard(tapped, beforeSelectedObject.get());
  beforeSelectedObject = tapped;
  const bool ruby = isRubyShop();
  auto* d = detail();
  const auto i = static_cast<size_t>(pick.index);
  switch (pick.kind) {
    case Kind::Unit:
      if (d) d->setCardId(cardDatas[i]->cardId);
      break;
    case Kind::Treasure:
      if (d) d->setTreasureId(treasureStructs[i]->id);
      break;
    case Kind::Life:
      if (d) ruby ? d->setLifeDetailRuby() : d->setLifeDetail();
      break;
    case Kind::Upgrade:
      if (d) ruby ? d->setPowerDetailRuby() : d->setUpgradeDetail();
      break;
    case Kind::Delete:
      if (d) ruby ? d->setGoldDetailRuby() : d->setDeleteDetail();
      break;
    case Kind::None:
      break;
  }
  price_ = priceOf(pick);
  ui_refs::setInteractable(confirmButton, canBuySelected());
}

void ShopPanelManager::buy() {
  // The confirm button guards this; a stale press must never overdraw or pass the limits.
  if (!canBuySelected()) return;
  Pick pick = locate(beforeSelectedObject.get());
  const bool ruby = isRubyShop();
  const auto i = static_cast<size_t>(pick.index);
  switch (pick.kind) {
    case Kind::Upgrade:
      if (!ruby) {
        if (auto* list = deckListPanel.get()) list->clickBuyButtonUpgrade();
        return;
      }
      GlobalParameter::addPower += 1;
      subHaveAmount(getToolPrice(1));
      break;
    case Kind::Delete:
      if (!ruby) {
        if (auto* list = deckListPanel.get()) list->clickBuyButtonDelete();
        return;
      }
      GlobalParameter::addGold(100);
      subHaveAmount(getToolPrice(2));
      break;
    case Kind::Unit:
      GlobalParameter::decklist.push_back(cardDatas[i]->cardId);
      subHaveAmount(unitPrices[static_cast<size_t>(cardDatas[i]->rank)]);
      break;
    case Kind::Treasure:
      Treasure::addPlayerTreasure(treasureStructs[i]->id);
      subHaveAmount(treasurePrices[static_cast<size_t>(treasureStructs[i]->rank)]);
      break;
    case Kind::Life:
      if (ruby) {
        GlobalParameter::addHPMax(10);
        subHaveAmount(rubyShopPrice);
      } else {
        const int price = getToolPrice(0);
        if (owns(TreasureId::Pickles)) GlobalParameter::addHPMax(6);
        GlobalParameter::addHP(GlobalParameter::getHPMax());
        GlobalParameter::buyLifeCount += 1;
        screen_sound::playOnMusic(engine(), lifeUpSe);
        subHaveAmount(price);
      }
      break;
    case Kind::None:
      return;
  }
  buyProc();
}

void ShopPanelManager::buyUpgrade(int i) {
  auto& deck = GlobalParameter::decklist;
  if (i < 0 || i >= static_cast<int>(deck.size())) return;
  const CardList& cards = cardList ? *cardList : CardList::shared();
  const CardData* r = cards.getCardData(deck[static_cast<size_t>(i)]);
  const int price = getToolPrice(1);
  if (!r || !r->hasAdvance || GlobalParameter::getGold() < price) return;
  deck[static_cast<size_t>(i)] = r->advanceId;
  subHaveAmount(price);
  GlobalParameter::buyUpgradeCount += 1;
  screen_sound::playOnMusic(engine(), upGradeSe);
  buyProc();
}

void ShopPanelManager::buyDelete(int i) {
  auto& deck = GlobalParameter::decklist;
  const int price = getToolPrice(2);
  if (i < 0 || i >= static_cast<int>(deck.size()) ||
      static_cast<int>(deck.size()) < kDeleteMinimum || GlobalParameter::getGold() < price)
    return;
  deck.erase(deck.begin() + i);
  subHaveAmount(price);
  GlobalParameter::buyDeleteCount += 1;
  screen_sound::playOnMusic(engine(), deleteSe);
  buyProc();
}

void ShopPanelManager::subHaveAmount(int val) {
  if (!isRubyShop()) {
    GlobalParameter::subGold(val);
    return;
  }
  SaveData().addRuby(-val);
  // The counter follows the stored balance, so it can never drift from what was paid.
  if (auto* counter = rubyUI ? rubyUI->getBehaviour<RubyDispUI>() : nullptr)
    counter->ruby = SaveData().getRuby();
}

void ShopPanelManager::buyProc() {
  screen_sound::playOnMusic(engine(), buySE);
  setToolPrice();
  ui_refs::setInteractable(confirmButton, false);
  ui_refs::setActive(beforeSelectedObject, false);
  if (cardDetailPanelObj) cardDetailPanelObj->setActive(false);
  if (isRubyShop()) GlobalParameter::isSumoguri = false;
}

void ShopPanelManager::clickByeButton() {
  if (leaving_) return;
  leaving_ = true;
  if (auto* keeper = rabbitManagerObj ? rabbitManagerObj->getBehaviour<talkManager>() : nullptr)
    keeper->shopBye();
  engine::Ref<ShopPanelManager> self(this);
  DelayMethod::delay(*this, 1.0f, [self] {
    if (!self) return;
    if (self->suspendFlg) {
      StageTable::backToTitle(self->engine(), true);
    } else {
      StageTable().promoteNextSceneOnShop(self->engine());
    }
  });
}

void ShopPanelManager::onClickSuspendButton() {
  ResultPanel::switchSuspendButton(suspendFlg, suspendButtonTextObj);
}
