/*
 * Runs a shop visit from drawing the offers to leaving. start() fills the tiles; a tap is turned
 * by locate() into a kind and an index, which select the detail text, the price and the purchase.
 * buy() checks the selection again, applies and pays for it, and buySelected() then refreshes
 * prices and hides the tile. At stage 0 the shop takes ruby from the profile and its tools have
 * other effects; at other stages it takes the run's gold, and upgrade and delete go through the
 * deck panel to pick a card.
 */
#include "screens/shop_panel_manager.h"

#include "core/game_context.h"
#include "core/stage_table.h"
#include "dialogue/talk_manager.h"
#include "engine/delay_method.h"
#include "engine/engine.h"
#include "engine/required_refs.h"
#include "engine/ui/image.h"
#include "rules/handicaps.h"
#include "rules/prices.h"
#include "screens/card_detail_panel.h"
#include "screens/deck_panel.h"
#include "screens/hint_board.h"
#include "screens/result_panel.h"
#include "screens/ruby_readout.h"
#include "screens/screen_sound.h"
#include "screens/ui_refs.h"

void ShopPanelManager::onAttach() {
  // The engine is remembered so that the destructor leaves the same list it joined; an object that
  // was never attached keeps out of it.
  listedIn_ = &engine();
  listedIn_->enlist(engine::kindOf<ShopPanelManager>(), *this);
}

ShopPanelManager::~ShopPanelManager() {
  if (listedIn_) listedIn_->delist(engine::kindOf<ShopPanelManager>(), *this);
}

bool ShopPanelManager::isRubyShop(const GameContext& context) { return context.run.stage() == 0; }

int ShopPanelManager::moneyHeld() const {
  return isRubyShop() ? context_.profile().getRuby() : context_.run.gold();
}

CardDetailPanel& ShopPanelManager::detail() {
  // Looked up on first use and then kept. cardDetailRoot must be set by then, which start() checks
  // before its own call.
  if (!cardDetailPanel) cardDetailPanel = cardDetailRoot->getBehaviour<CardDetailPanel>();
  return *cardDetailPanel.get();
}

void ShopPanelManager::start() {
  const bool wired = engine::requireRefs("ShopPanelManager",
                                         {{"cardDetailRoot", engine::isSet(cardDetailRoot)},
                                          {"unitPanels", engine::isSet(unitPanels)},
                                          {"treasurePanels", engine::isSet(treasurePanels)},
                                          {"lifePanel", engine::isSet(lifePanel)},
                                          {"upgradePanel", engine::isSet(upgradePanel)},
                                          {"deletePanel", engine::isSet(deletePanel)},
                                          {"upgradeImage", engine::isSet(upgradeImage)},
                                          {"deleteImage", engine::isSet(deleteImage)},
                                          {"lifeTextObject", engine::isSet(lifeTextObject)},
                                          {"upgradeTextObject", engine::isSet(upgradeTextObject)},
                                          {"deleteTextObject", engine::isSet(deleteTextObject)},
                                          {"confirmButton", engine::isSet(confirmButton)},
                                          {"deckPanel", engine::isSet(deckPanel)},
                                          {"suspendButtonText", engine::isSet(suspendButtonText)}});
  // With a reference missing, no offers are drawn, so locate() matches no card or treasure tile.
  if (!wired) return;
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
  // Offers and tiles are matched by index. The draw may return fewer than three, and the loop
  // below hides the tiles left over: with two offers, the tile at index 2 is switched off.
  cardOffers = context_.cards().drawOffers(3, context_.random);
  for (size_t i = 0; i < unitPanels.size(); ++i) {
    auto* tile = ui_refs::tile(unitPanels[i]);
    if (!tile) continue;
    tile->gameObject().setActive(i < cardOffers.size());
    if (i >= cardOffers.size()) continue;
    tile->setSprite(cardOffers[i]->sprite);
    label(*tile, rules::cardPrice(static_cast<int>(cardOffers[i]->rank)));
  }
  // The treasures already held by the run are passed in so that they are left out of the draw.
  treasureStructs =
      context_.treasures().drawUnowned(3, true, context_.run.treasures(), context_.random);
  for (size_t i = 0; i < treasurePanels.size(); ++i) {
    auto* tile = ui_refs::tile(treasurePanels[i]);
    if (!tile) continue;
    tile->gameObject().setActive(i < treasureStructs.size());
    if (i >= treasureStructs.size()) continue;
    tile->setSprite(treasureStructs[i]->sprite);
    // The same sum as in priceOf() and buy(); the three must agree, or the label would differ from
    // what is charged.
    label(*tile, rules::handicappedTreasurePrice(
                     rules::treasurePrice(static_cast<int>(treasureStructs[i]->rank)),
                     context_.run.handicaps()));
  }
  setToolPrice();
  // Nothing is selected yet, so there is nothing to confirm.
  ui_refs::setInteractable(confirmButton, false);
  ui_refs::setWords(suspendButtonText, context_.words(ResultPanel::kSuspendText));
  hints::notice(engine(), context_, isRubyShop() ? HintId::RubyShop : HintId::Shop);
}

void ShopPanelManager::setToolPrice() {
  // The ruby shop's tools share one fixed price, shown without the G, and two of them get other
  // pictures.
  if (isRubyShop()) {
    auto setPicture = [](const engine::ObjectRef& ref, const std::string& picture) {
      if (auto* image = ref ? ref->getBehaviour<engine::ui::Image>() : nullptr)
        image->setPicture(picture);
    };
    setPicture(upgradeImage, powerImage);
    setPicture(deleteImage, goldImage);
    for (const auto* ref : {&lifeTextObject, &upgradeTextObject, &deleteTextObject})
      ui_refs::setText(*ref, std::to_string(rules::kRubyShopPrice));
    return;
  }
  // These prices depend on how often each tool was bought, so this runs again after a purchase.
  ui_refs::setText(lifeTextObject, std::to_string(getToolPrice(0)) + "G");
  ui_refs::setText(upgradeTextObject, std::to_string(getToolPrice(1)) + "G");
  ui_refs::setText(deleteTextObject, std::to_string(getToolPrice(2)) + "G");
}

// Index 0 is life, 1 is upgrade, and any other value gets the delete price.
int ShopPanelManager::getToolPrice(int index) const {
  if (isRubyShop()) return rules::kRubyShopPrice;
  const RunState& run = context_.run;
  switch (index) {
    case 0:
      return rules::lifeToolPrice(run.lifePurchases(), run.effects());
    case 1:
      return rules::upgradeToolPrice(run.upgradePurchases(), run.effects());
    default:
      return rules::deleteToolPrice(run.deletePurchases(), run.effects());
  }
}

// Identifies a tile by comparing object addresses. A card or treasure tile counts if an offer
// stands behind it, so the index returned is valid for cardOffers or treasureStructs; anything
// else gives Kind::None.
ShopPanelManager::Pick ShopPanelManager::locate(const engine::GameObject* panel) const {
  if (!panel) return {};
  for (size_t i = 0; i < unitPanels.size(); ++i)
    if (unitPanels[i].get() == panel && i < cardOffers.size())
      return {Kind::Unit, static_cast<int>(i)};
  for (size_t i = 0; i < treasurePanels.size(); ++i)
    if (treasurePanels[i].get() == panel && i < treasureStructs.size())
      return {Kind::Treasure, static_cast<int>(i)};
  if (lifePanel.get() == panel) return {Kind::Life, 0};
  if (upgradePanel.get() == panel) return {Kind::Upgrade, 0};
  if (deletePanel.get() == panel) return {Kind::Delete, 0};
  return {};
}

// Expects a pick from locate(), as the index is not checked again. Kind::None costs 0, so callers
// have to refuse it themselves and not rely on the price.
int ShopPanelManager::priceOf(Pick pick) const {
  const auto i = static_cast<size_t>(pick.index);
  switch (pick.kind) {
    case Kind::Unit:
      return rules::cardPrice(static_cast<int>(cardOffers[i]->rank));
    case Kind::Treasure:
      return rules::handicappedTreasurePrice(
          rules::treasurePrice(static_cast<int>(treasureStructs[i]->rank)),
          context_.run.handicaps());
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

// Limits other than money: a deck that can take no more cards blocks a card, and one that may not
// shrink blocks a deletion.
bool ShopPanelManager::blocked(Pick pick) const {
  const int deck = static_cast<int>(context_.run.deck().size());
  if (pick.kind == Kind::Unit) return !rules::canAddCard(deck);
  if (pick.kind == Kind::Delete) return !rules::canDeleteCard(deck);
  return pick.kind == Kind::None;
}

bool ShopPanelManager::canBuySelected() const {
  Pick pick = locate(beforeSelectedObject.get());
  // With nothing selected, locate() gives Kind::None and the test stops before the reference is
  // used. A bought tile has been hidden, so it cannot be bought a second time.
  if (pick.kind == Kind::None || !beforeSelectedObject->activeSelf()) return false;
  return moneyHeld() >= priceOf(pick) && !blocked(pick);
}

void ShopPanelManager::onClickCardPanel(engine::ui::PointerEventData& eventData) {
  if (auto* tapped = eventData.pointerPress.get()) onClickCardPanel(*tapped);
}

void ShopPanelManager::onClickCardPanel(engine::GameObject& tapped) {
  Pick pick = locate(&tapped);
  if (pick.kind == Kind::None) return;
  // Must come before the assignment below, since it needs the previous tile to shrink it back.
  SelectablePanel::emphasizeCard(tapped, beforeSelectedObject.get());
  beforeSelectedObject = tapped;
  const bool ruby = isRubyShop();
  CardDetailPanel& d = detail();
  const auto i = static_cast<size_t>(pick.index);
  switch (pick.kind) {
    case Kind::Unit:
      d.setCardId(cardOffers[i]->cardId);
      break;
    case Kind::Treasure:
      d.setTreasureId(treasureStructs[i]->id);
      break;
    case Kind::Life:
      ruby ? d.setLifeDetailRuby() : d.setLifeDetail();
      break;
    case Kind::Upgrade:
      ruby ? d.setPowerDetailRuby() : d.setUpgradeDetail();
      break;
    case Kind::Delete:
      ruby ? d.setGoldDetailRuby() : d.setDeleteDetail();
      break;
    case Kind::None:
      break;
  }
  price_ = priceOf(pick);
  // canBuySelected() reads the stored selection, so this has to follow its update.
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
        // Nothing is paid yet: the player still has to choose a card. buyUpgrade() takes the
        // position of that card and does the charging; buyDelete() does the same for the other
        // tool.
        deckPanel->clickBuyButtonUpgrade();
        return;
      }
      // RunState has no operation for this boost yet; the old view still reaches the field.
      context_.run.raiseReleasePower(rules::kRubyShopPower);
      spendMoney(getToolPrice(1));
      break;
    case Kind::Delete:
      if (!ruby) {
        deckPanel->clickBuyButtonDelete();
        return;
      }
      // This trade crosses two purses: the gold goes to the run while the ruby is taken from the
      // profile.
      context_.run.earnGold(rules::kRubyShopGold);
      spendMoney(getToolPrice(2));
      break;
    case Kind::Unit:
      context_.run.addCard(cardOffers[i]->cardId);
      spendMoney(rules::cardPrice(static_cast<int>(cardOffers[i]->rank)));
      break;
    case Kind::Treasure:
      context_.run.addTreasure(treasureStructs[i]->id);
      spendMoney(rules::handicappedTreasurePrice(
          rules::treasurePrice(static_cast<int>(treasureStructs[i]->rank)),
          context_.run.handicaps()));
      break;
    case Kind::Life:
      if (ruby) {
        context_.run.raiseMaxHp(rules::kRubyShopMaxHp);
        spendMoney(rules::kRubyShopPrice);
      } else {
        RunState& run = context_.run;
        // Read before countLifePurchase(), because the price depends on that count; later, the
        // player would be charged the next price.
        const int price = getToolPrice(0);
        // The maximum is raised before healing, so the heal amount is worked out from the new
        // maximum.
        if (run.effects().lifeToolMaxHp != 0) run.raiseMaxHp(run.effects().lifeToolMaxHp);
        run.heal(rules::shopHealAmount(run.maxHp(), run.handicaps()));
        run.countLifePurchase();
        screen_sound::playOnMusic(engine(), lifeUpSe);
        spendMoney(price);
      }
      break;
    case Kind::None:
      return;
  }
  buySelected();
}

// Numbers the nine tiles in one row: 0 to 2 cards, 3 to 5 treasures, 6 to 8 life, upgrade and
// delete. Index 4 is treasurePanels[1] and 7 is the upgrade tile. Both panel lists must hold three
// entries.
engine::GameObject* ShopPanelManager::offerTile(int index) const {
  if (index < 0) return nullptr;
  if (index < 3) return unitPanels[static_cast<size_t>(index)].get();
  if (index < 6) return treasurePanels[static_cast<size_t>(index - 3)].get();
  const engine::ObjectRef* tools[] = {&lifePanel, &upgradePanel, &deletePanel};
  return index < 9 ? tools[index - 6]->get() : nullptr;
}

// The reverse of offerTile(); -1 when nothing is selected or the selection is none of the nine.
int ShopPanelManager::selectedOffer() const {
  const engine::GameObject* selected = beforeSelectedObject.get();
  for (int i = 0; selected && i < 9; ++i) {
    if (offerTile(i) == selected) return i;
  }
  return -1;
}

bool ShopPanelManager::canBuyOffer(int index) const {
  const engine::GameObject* tile = offerTile(index);
  // A tile that was sold or had no offer is inactive and is refused here, as is any purchase once
  // leaving has begun.
  if (leaving_ || !tile || !tile->activeInHierarchy()) return false;
  const Pick pick = locate(tile);
  return pick.kind != Kind::None && moneyHeld() >= priceOf(pick) && !blocked(pick);
}

// Goes through the same selection and purchase as a tap and a confirm. For upgrade and delete in
// the gold shop, true means that the deck panel was asked to carry on, not that a card was
// changed.
bool ShopPanelManager::buyOffer(int index) {
  if (!canBuyOffer(index)) return false;
  onClickCardPanel(*offerTile(index));
  buy();
  return true;
}

bool ShopPanelManager::buyUpgrade(int i) {
  RunState& run = context_.run;
  if (leaving_ || i < 0 || i >= static_cast<int>(run.deck().size())) return false;
  const CardData* r = context_.cards().getCardData(run.deck()[static_cast<size_t>(i)]);
  // Taken before the purchase is counted, so the check and the payment use the price that was on
  // the label.
  const int price = getToolPrice(1);
  if (!r || !r->hasAdvance || run.gold() < price) return false;
  run.replaceCard(static_cast<size_t>(i), r->advanceId);
  spendMoney(price);
  // Counted before buySelected(), which redraws the labels and should show the price of the next
  // upgrade.
  run.countUpgradePurchase();
  screen_sound::playOnMusic(engine(), upGradeSe);
  buySelected();
  return true;
}

bool ShopPanelManager::buyDelete(int i) {
  RunState& run = context_.run;
  const int deck = static_cast<int>(run.deck().size());
  const int price = getToolPrice(2);
  // The position and the deck limit are checked again here, since the caller passes a bare index
  // and the deck may have changed since the tool was chosen.
  if (leaving_ || i < 0 || i >= deck || !rules::canDeleteCard(deck) || run.gold() < price)
    return false;
  run.removeCard(static_cast<size_t>(i));
  spendMoney(price);
  run.countDeletePurchase();
  screen_sound::playOnMusic(engine(), deleteSe);
  buySelected();
  return true;
}

void ShopPanelManager::spendMoney(int val) {
  if (!isRubyShop()) {
    context_.run.spendGold(val);
    return;
  }
  SaveData profile = context_.profile();
  profile.addRuby(-val);
  // The counter follows the stored balance, so it can never drift from what was paid.
  if (auto* counter = rubyUi ? rubyUi->getBehaviour<RubyReadout>() : nullptr)
    counter->ruby = profile.getRuby();
}

void ShopPanelManager::buySelected() {
  screen_sound::playOnMusic(engine(), buySe);
  // Needs the purchase count to be up to date, so buySelected() comes last in each purchase.
  setToolPrice();
  ui_refs::setInteractable(confirmButton, false);
  // The selection is kept but its tile is hidden, which is what makes canBuySelected() refuse
  // until another tile is tapped.
  ui_refs::setActive(beforeSelectedObject, false);
  cardDetailRoot->setActive(false);
  if (isRubyShop()) context_.run.setBoughtNothing(false);
}

void ShopPanelManager::clickByeButton() {
  if (leaving_) return;
  // Blocks a second press, and makes buyOffer(), buyUpgrade() and buyDelete() refuse during the
  // second before the scene changes.
  leaving_ = true;
  if (auto* keeper = rabbitManager ? rabbitManager->getBehaviour<TalkManager>() : nullptr)
    keeper->shopBye();
  // The scene may go away within the delay, so the callback checks a reference instead of trusting
  // `this`.
  engine::Ref<ShopPanelManager> self(this);
  DelayMethod::delay(*this, 1.0f, [self] {
    if (!self) return;
    // Read when the delay ends, so a change to the suspend choice during that second still counts.
    if (self->suspendChosen) {
      self->context_.sceneFlow().backToTitle(true);
    } else {
      self->context_.sceneFlow().leaveShop();
    }
  });
}

void ShopPanelManager::onClickSuspendButton() {
  ResultPanel::switchSuspendButton(suspendChosen, suspendButtonText, context_, suspendNote);
}
