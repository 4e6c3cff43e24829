/*
 * Sells permanent releases for rubies, tier by tier. A tile is known by its object alone: locate()
 * turns it into a Pick of kind and index, and priceOf() works out the price from that Pick and the
 * stored profile. refresh() labels the open tiles, clickCardPanel() remembers the tapped tile in
 * beforeSelectedObject and sets the confirm button, buy() records the release and charges for it,
 * and buySelected() ends by calling refresh() again. refresh() also fetches the detail panel, so
 * it has to run before a tap can show details.
 */
#include "screens/ruby_panel.h"

#include <algorithm>

#include "core/game_context.h"
#include "engine/required_refs.h"
#include "screens/card_detail_panel.h"
#include "screens/ruby_readout.h"
#include "screens/screen_sound.h"
#include "screens/ui_refs.h"

using T = TreasureId;

// Three treasures per tier, in tier order, and index-aligned with treasurePanels and
// treasureStructs. T::Flask at index 3 is therefore the first treasure of tier 3 / 3 = 1, counted
// from 0. Moving an entry changes its tier, its price and the tile it appears on.
const std::array<TreasureId, 3 * RubyPanel::kTiers> RubyPanel::kReleasableTreasures = {
    T::MilletDumpling,
    T::EnergyDrink,
    T::StrawSandals,
    T::Flask,
    T::Pillow,
    T::Buckler,
    T::TrigramFurnace,
    T::StarDust,
    T::WashingBoard,
    T::Insurance,
    T::SportsDrink,
    T::RiceBall,
    T::Cap,
    T::Marble,
    T::Feather,
    T::Pickles,
    T::Key,
    T::YellowGarlic,
    T::HotPot,
    T::GreenTea,
    T::Headband,
    T::Fan,
    T::Cushion,
    T::DonationBox,
    T::NinjaCostume,
    T::PleatedTrousers,
    T::Sword,
    T::MembershipCard,
    T::Peach,
    T::PremiumTea,
};

void RubyPanel::start() {
  wired_ = engine::requireRefs("RubyPanel", {{"cardDetailRoot", engine::isSet(cardDetailRoot)},
                                             {"lifePanel", engine::isSet(lifePanel)},
                                             {"powerPanel", engine::isSet(powerPanel)},
                                             {"goldPanel", engine::isSet(goldPanel)},
                                             {"treasurePanels", engine::isSet(treasurePanels)},
                                             {"confirmButton", engine::isSet(confirmButton)},
                                             {"rubyUi", engine::isSet(rubyUi)}});
  // Without the required references refresh() would dereference unset ones, so it is skipped.
  // refreshed_ avoids a second pass when a caller has refreshed the panel before start().
  if (wired_ && !refreshed_) refresh();
}

// Tiles are switched on here but never off, so a closed tier stays hidden because its tiles were
// built inactive.
void RubyPanel::refresh() {
  refreshed_ = true;
  cardDetailPanel = cardDetailRoot->getBehaviour<CardDetailPanel>();
  // Cleared first because refresh() runs again after each purchase; the push order keeps entry a
  // matched to tile a.
  treasureStructs.clear();
  for (TreasureId id : kReleasableTreasures)
    treasureStructs.push_back(context_.treasures().getTreasureStruct(id));

  const SaveData save = context_.profile();
  const int level = static_cast<int>(save.getReleasableLevel());
  const std::string& enable = context_.text(kEnableText);
  // level is the highest open tier, counted from 0: level 0 shows treasure tiles 0 to 2, level 2
  // shows 0 to 8. The second bound keeps a inside the arrays if level goes past the last tier.
  for (int a = 0; a < 3 * (level + 1) && a < 3 * kTiers; ++a) {
    auto* tile = ui_refs::tile(treasurePanels[static_cast<size_t>(a)]);
    if (!tile) continue;
    tile->gameObject().setActive(true);
    // A null entry leaves the tile's picture as it was; the tile still gets its label.
    if (const auto* t = treasureStructs[static_cast<size_t>(a)]) tile->setSprite(t->sprite);
    if (save.isTreasureReleased(kReleasableTreasures[static_cast<size_t>(a)])) {
      tile->setText(enable);
    } else {
      tile->setTextInt(rules::releaseTierPrice(a / 3));
    }
  }
  // Pairs each stat row with its save key so one loop serves all three; the pointers avoid copying
  // the arrays of references.
  const std::array<std::pair<std::array<engine::ObjectRef, kTiers>*, StatBoost>, 3> kinds = {{
      {&lifePanel, StatBoost::Life},
      {&powerPanel, StatBoost::Power},
      {&goldPanel, StatBoost::Gold},
  }};
  for (const auto& [tiles, id] : kinds) {
    // Stat tiles come one per tier, so j is both the tile index and the tier.
    for (int j = 0; j <= level && j < kTiers; ++j) {
      auto* tile = ui_refs::tile((*tiles)[static_cast<size_t>(j)]);
      if (!tile) continue;
      tile->gameObject().setActive(true);
      if (save.isReleased(id, j)) {
        tile->setText(enable);
      } else {
        tile->setTextInt(rules::releaseTierPrice(j));
      }
    }
  }
}

void RubyPanel::clickSwitchActivatePanel() { gameObject().setActive(!gameObject().activeSelf()); }

// The index depends on the kind: 0 to 3 * kTiers - 1 for a treasure, the tier itself for a stat
// item. A tile found in none of the arrays gives Kind::None.
RubyPanel::Pick RubyPanel::locate(const engine::GameObject& tile) const {
  auto find = [&](const auto& tiles) {
    // Compares object identity, so an empty slot cannot match: the address of a reference is never
    // null.
    auto it = std::find_if(tiles.begin(), tiles.end(),
                           [&](const engine::ObjectRef& r) { return r.get() == &tile; });
    return it == tiles.end() ? -1 : static_cast<int>(it - tiles.begin());
  };
  if (int i = find(treasurePanels); i >= 0) return {Kind::Treasure, i};
  if (int i = find(lifePanel); i >= 0) return {Kind::Life, i};
  if (int i = find(powerPanel); i >= 0) return {Kind::Power, i};
  if (int i = find(goldPanel); i >= 0) return {Kind::Gold, i};
  return {};
}

// Reads the profile on each call, so a price follows a purchase at once. Treasure index 7 costs
// the price of tier 7 / 3 = 2, while a stat item uses its index as the tier.
int RubyPanel::priceOf(Pick pick) const {
  const SaveData save = context_.profile();
  const auto idx = static_cast<size_t>(pick.index);
  switch (pick.kind) {
    case Kind::Treasure:
      return save.isTreasureReleased(kReleasableTreasures[idx])
                 ? kReleasedPrice
                 : rules::releaseTierPrice(pick.index / 3);
    case Kind::Life:
      return save.isReleased(StatBoost::Life, pick.index) ? kReleasedPrice
                                                          : rules::releaseTierPrice(pick.index);
    case Kind::Power:
      return save.isReleased(StatBoost::Power, pick.index) ? kReleasedPrice
                                                           : rules::releaseTierPrice(pick.index);
    case Kind::Gold:
      return save.isReleased(StatBoost::Gold, pick.index) ? kReleasedPrice
                                                          : rules::releaseTierPrice(pick.index);
    case Kind::None:
      break;
  }
  return kReleasedPrice;
}

void RubyPanel::setConfirm(bool interactable) {
  ui_refs::setInteractable(confirmButton, interactable);
}

void RubyPanel::clickCardPanel(engine::ui::PointerEventData& eventData) {
  if (auto* tapped = eventData.pointerPress.get()) clickCardPanel(*tapped);
}

void RubyPanel::clickCardPanel(engine::GameObject& tapped) {
  // The previous selection has to be passed on before the next line overwrites it, or the old tile
  // could not be told apart from the new one.
  SelectablePanel::emphasizeCard(tapped, beforeSelectedObject.get());
  beforeSelectedObject = tapped;
  Pick pick = locate(tapped);
  if (auto* detail = cardDetailPanel.get()) {
    switch (pick.kind) {
      case Kind::Treasure:
        detail->setTreasureId(kReleasableTreasures[static_cast<size_t>(pick.index)]);
        break;
      case Kind::Life:
        detail->setLifeDetailRuby();
        break;
      case Kind::Power:
        detail->setPowerDetailRuby();
        break;
      case Kind::Gold:
        detail->setGoldDetailRuby();
        break;
      case Kind::None:
        break;
    }
  }
  // An unknown tile is priced at kReleasedPrice, just like a released one, which keeps the confirm
  // button off for both.
  selectedPrice_ = priceOf(pick);
  setConfirm(context_.profile().getRuby() >= selectedPrice_);
}

// Items 0 to 2 are life, power and gold, 3 to 5 the tier's treasures: tier 2, item 4 is
// treasurePanels[3 * 2 + 1], tile 7. Out-of-range arguments give null.
engine::GameObject* RubyPanel::itemTile(int tier, int item) const {
  if (tier < 0 || tier >= kTiers || item < 0 || item >= 6) return nullptr;
  const auto t = static_cast<size_t>(tier);
  switch (item) {
    case 0:
      return lifePanel[t].get();
    case 1:
      return powerPanel[t].get();
    case 2:
      return goldPanel[t].get();
    default:
      return treasurePanels[3 * t + static_cast<size_t>(item - 3)].get();
  }
}

bool RubyPanel::selectedItem(int& tier, int& item) const {
  for (int t = 0; t < kTiers; ++t) {
    for (int k = 0; k < 6; ++k) {
      // The selection is tested first because an empty slot also yields null and would otherwise
      // match an empty selection. On false, tier and item keep the caller's values.
      if (beforeSelectedObject && itemTile(t, k) == beforeSelectedObject.get()) {
        tier = t;
        item = k;
        return true;
      }
    }
  }
  return false;
}

bool RubyPanel::canBuyRelease(int tier, int item) const {
  const engine::GameObject* tile = itemTile(tier, item);
  // activeInHierarchy() also looks at the parents, so a tile on the page not on show, or on a
  // closed panel, cannot be bought.
  if (!tile || !tile->activeInHierarchy()) return false;
  const int price = priceOf(locate(*tile));
  return price != kReleasedPrice && context_.profile().getRuby() >= price;
}

bool RubyPanel::buyRelease(int tier, int item) {
  if (!canBuyRelease(tier, item)) return false;
  // Goes through the tap path so that the highlight, the detail panel and buy() all concern the
  // same tile.
  clickCardPanel(*itemTile(tier, item));
  buy();
  return true;
}

void RubyPanel::buy() {
  auto* tile = beforeSelectedObject.get();
  if (!tile) return;
  Pick pick = locate(*tile);
  // Priced afresh instead of using selectedPrice_, which dates from the tap.
  const int price = priceOf(pick);
  SaveData save = context_.profile();
  // The button guards this too; a stale press must never buy twice or go below zero.
  if (pick.kind == Kind::None || price == kReleasedPrice || save.getRuby() < price) return;
  switch (pick.kind) {
    case Kind::Treasure:
      save.addTreasureId(kReleasableTreasures[static_cast<size_t>(pick.index)]);
      break;
    case Kind::Life:
      save.enableStatBoost(StatBoost::Life, pick.index);
      break;
    case Kind::Power:
      save.enableStatBoost(StatBoost::Power, pick.index);
      break;
    case Kind::Gold:
      save.enableStatBoost(StatBoost::Gold, pick.index);
      break;
    case Kind::None:
      return;
  }
  save.addRuby(-price);
  // The balance is read after the charge, so the counter receives the reduced amount.
  if (auto* counter = rubyUi->getBehaviour<RubyReadout>()) counter->ruby = save.getRuby();
  buySelected();
}

// The tile stays in beforeSelectedObject; as it is now priced at kReleasedPrice, another buy()
// returns early.
void RubyPanel::buySelected() {
  screen_sound::playOnMusic(engine(), buySe);
  setConfirm(false);
  if (auto* tile = beforeSelectedObject.get()) SelectablePanel::resetEmphasis(*tile);
  selectedPrice_ = kReleasedPrice;
  // Needed after the save has changed: the bought tile gets its new label, and a completed tier
  // can bring the next one into view.
  refresh();
}
