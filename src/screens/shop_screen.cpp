/*
 * Builds the shop's widgets on one canvas and ties them to a ShopPanelManager, which does the
 * selecting, pricing and buying. Tile taps go straight to the manager, while Buy and the deck
 * list's card picks are issued to the ActionLayer, whose handlers registered here call back into
 * the manager. Each of those handlers is paired with a lister of the actions possible at that
 * moment, so a bot and a player share one route. The manager is created before the tiles and
 * buttons because their callbacks refer to it.
 */
#include "screens/shop_screen.h"

#include <array>

#include "battle/hud/value_readout.h"
#include "core/card_data.h"
#include "core/game_context.h"
#include "dialogue/talk_manager.h"
#include "engine/engine.h"
#include "play/action_layer.h"
#include "presentation/safe_area_canvas.h"
#include "rules/prices.h"
#include "screens/card_detail_panel.h"
#include "screens/deck_panel.h"
#include "screens/result_panel.h"
#include "screens/ruby_readout.h"
#include "screens/screen_widgets.h"
#include "screens/selectable_panel.h"
#include "screens/shop_panel_manager.h"

namespace {

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;
using screen_widgets::actionButton;
using screen_widgets::button;
using screen_widgets::label;

constexpr int kShopOrder = 5;
constexpr int kDeckPanelOrder = 40;

// Returns the empty value text, not the plate, so the caller can attach the behaviour that works
// on it. The 110 taken off `width` covers the icon's 12 + 76, the right margin of 18 and a gap of
// 4: a plate of 360 leaves 250 for the digits.
ui::Text& readout(engine::GameObject& parent, const char* name, const std::string& icon,
                  engine::Vec2 at, float width) {
  auto& plate = ui::createPanel(parent, name, anchor::kTopLeft, at, {width, 100},
                                Color::hex(0x2A2040, 0.82f), 40);
  plate.outlineColor = Color::hex(0xFFE2B0);
  ui::createImage(plate.gameObject(), "Icon", icon, anchor::kLeft, {12, 0}, {76, 76});
  ui::Text& t = label(plate.gameObject(), "Value", "", 48, anchor::kRight, {-18, 0},
                      {width - 110, 86}, Color::white());
  t.alignment = ui::TextAnchor::MiddleRight;
  t.bold = true;
  return t;
}

void rowCaption(engine::GameObject& parent, const LocalText& text, float y) {
  ui::Text& t =
      label(parent, "Caption", text, 38, anchor::kTopLeft, {24, y}, {250, 50}, Color::white());
  t.alignment = ui::TextAnchor::MiddleLeft;
  t.outlineWidth = 4;
  t.outlineColor = Color::hex(0x2A1A10);
}

}  // namespace

// The handlers capture `context` and the action layer by reference, so both must live as long as
// those handlers can run. The returned view also holds plain references and must not be used once
// the shop's objects are destroyed.
ShopView buildShopScreen(engine::Engine& engine, GameContext& context, TalkManager* keeper) {
  auto& canvas = ui::createCanvas(engine, "ShopCanvas", kShopOrder);
  auto& shopScreen = engine.createObject("ShopPanelManager", &canvas);
  ui::fillRect(shopScreen);
  shopScreen.addBehaviour<SafeAreaCanvas>();
  auto& shop = shopScreen.addBehaviour<ShopPanelManager>(context);
  if (keeper) shop.rabbitManager = keeper->gameObject();
  // Callbacks test this reference first, so one that fires after the manager is gone does nothing.
  engine::Ref<ShopPanelManager> ref(&shop);
  auto tap = [ref](engine::GameObject& t) {
    if (ref) ref->onClickCardPanel(t);
  };

  // Readouts along the top: HP and gold in a gold shop, rubies in the ruby shop.
  const bool rubyShop = ShopPanelManager::isRubyShop(context);
  if (rubyShop) {
    // Alone on the top row, the purse stands in the middle of the screen.
    ui::Text& rubies = readout(shopScreen, "Rubies", "ruby", {460, -24}, 360);
    rubies.gameObject().addBehaviour<RubyReadout>(context);
    shop.rubyUi = rubies.gameObject();
  } else {
    ui::Text& hp = readout(shopScreen, "HP", "icon.hp", {300, -24}, 360);
    auto& hpUi = hp.gameObject().addBehaviour<ValueReadout>(context);
    hpUi.uiid = ValueReadout::UiId::Hp;
    hpUi.text = &hp;
    ui::Text& gold = readout(shopScreen, "Gold", "icon.coin", {680, -24}, 300);
    auto& goldUi = gold.gameObject().addBehaviour<ValueReadout>(context);
    goldUi.uiid = ValueReadout::UiId::Gold;
    goldUi.text = &gold;
  }

  const float rows[] = {-520, -800, -1080};
  rowCaption(shopScreen, context.words("カード", "Cards"), rows[0] + 10);
  rowCaption(shopScreen, context.words("おたから", "Treasures"), rows[1] + 10);
  rowCaption(shopScreen,
             rubyShop ? context.words("強化", "Boosts") : context.words("どうぐ", "Tools"),
             rows[2] + 10);
  // Columns start at x = 290, 620 and 950, so tiles 260 wide stand 70 apart. The array position
  // matters: card i is offer i and treasure i is offer 3 + i in the numbering BuyOffer uses.
  for (int i = 0; i < 3; ++i) {
    const float x = 290.f + i * 330.f;
    shop.unitPanels[static_cast<size_t>(i)] =
        screen_widgets::tile(shopScreen, "Card", anchor::kTopLeft, {x, rows[0]}, {260, 260}, tap);
    shop.treasurePanels[static_cast<size_t>(i)] = screen_widgets::tile(
        shopScreen, "Treasure", anchor::kTopLeft, {x, rows[1]}, {260, 260}, tap);
  }
  // setToolPrice gives the ruby shop's boosts their pictures; the heal reads as max HP there.
  const char* tools[] = {rubyShop ? "release.life" : "tool.heal", "tool.upgrade", "tool.delete"};
  // These two tables and `tools` share one order, heal, upgrade, delete, which is also offers 6 to
  // 8. Reordering one table alone would pair a tile with another tool's picture or price label.
  const std::array<engine::ObjectRef*, 3> toolPanels = {&shop.lifePanel, &shop.upgradePanel,
                                                        &shop.deletePanel};
  const std::array<engine::ObjectRef*, 3> toolTexts = {
      &shop.lifeTextObject, &shop.upgradeTextObject, &shop.deleteTextObject};
  for (int i = 0; i < 3; ++i) {
    auto& t = screen_widgets::tile(shopScreen, "Tool", anchor::kTopLeft,
                                   {290.f + i * 330.f, rows[2]}, {260, 260}, tap);
    auto* panel = t.getBehaviour<SelectablePanel>();
    panel->setSprite(tools[i]);
    // The tool's price label is the tile's own label, always shown.
    panel->setText("");
    *toolPanels[static_cast<size_t>(i)] = t;
    *toolTexts[static_cast<size_t>(i)] = panel->caption;
  }
  // Has to follow the loop, which is what sets `upgradePanel` and `deletePanel`.
  shop.upgradeImage = shop.upgradePanel->getBehaviour<SelectablePanel>()->artwork;
  shop.deleteImage = shop.deletePanel->getBehaviour<SelectablePanel>()->artwork;

  auto& detail = screen_widgets::detailPanel(context, shopScreen, "Detail", anchor::kBottom,
                                             {0, 210}, {1220, 350});
  // The detail shows the picture of the tile it describes.
  detail.lifeSprite = tools[0];
  shop.cardDetailRoot = detail.gameObject();
  auto& confirm = button(shopScreen, "Buy", context.words("購入", "Buy"), anchor::kBottomRight,
                         {-30, 40}, {400, 150}, nullptr, palette::kGood, "icon.coin");
  confirm.interactable = false;
  shop.confirmButton = confirm.gameObject();
  play::ActionLayer& layer = play::actionLayer(engine);
  // A tap only issues the selected offer's index, so it runs through the same handler as a bot's
  // BuyOffer. With nothing selected the index is -1 and no action is issued.
  confirm.onClick.addListener([ref, &layer] {
    if (ref && ref->selectedOffer() >= 0) layer.issue(play::BuyOffer{ref->selectedOffer()});
  });
  engine::ObjectRef confirmRef = confirm.gameObject();
  // The first callback buys and reports whether that succeeded; the second lists what can be
  // bought now. Both require the Buy button to be reachable, so an action cannot buy what a tap on
  // the button could not.
  layer.addHandler<play::BuyOffer>(
      shopScreen,
      [ref, confirmRef](const play::Action& action) {
        return ref && confirmRef && play::reachable(*confirmRef.get()) &&
               ref->buyOffer(std::get<play::BuyOffer>(action).index);
      },
      [ref, confirmRef](std::vector<play::Action>& out) {
        if (!ref || !confirmRef || !play::reachable(*confirmRef.get())) return;
        // The gold shop's deck tools only open the list: a bot names the card at once with
        // UpgradeCard or DeleteCard, listed below.
        const int tools = ref->isRubyShop() ? 9 : 7;
        // Offer 6 is the heal, so a gold shop tries 0 to 6 and a ruby shop 0 to 8.
        for (int i = 0; i < tools; ++i) {
          if (ref->canBuyOffer(i)) out.emplace_back(play::BuyOffer{i});
        }
      });
  actionButton(
      shopScreen, "Bye", context.words("出発", "Leave"), anchor::kBottomLeft, {30, 40}, {400, 150},
      play::LeaveShop{},
      [ref] {
        if (ref) ref->clickByeButton();
      },
      palette::kSky, "icon.stairs");
  auto& suspend = actionButton(
      shopScreen, "Suspend", context.words("中断", "Suspend"), anchor::kBottom, {0, 40}, {360, 150},
      play::ToggleSuspend{},
      [ref] {
        if (ref) ref->onClickSuspendButton();
      },
      Color::hex(0x8A7BA8), "icon.suspend");
  shop.suspendButtonText = suspend.gameObject().findChild("Label");
  shop.suspendNote = ResultPanel::buildSuspendNote(shopScreen, context, {0, 200});

  DeckPanel& list = screen_widgets::deckPanel(engine, context, kDeckPanelOrder, {true});
  // The list reports the picked card back; the shop charges for it.
  list.deleteCard = [&layer](int index) { layer.issue(play::DeleteCard{index}); };
  list.upgradeCard = [&layer](int index) { layer.issue(play::UpgradeCard{index}); };
  // The gold shop's deck tools; a bot names the card at once, without the list.
  engine::Ref<DeckPanel> listRef(&list);
  // Makes the handler of one deck tool, chosen by `upgrade`. In a ruby shop, or once the player is
  // leaving, it refuses before touching anything. Otherwise it closes an open list and then buys,
  // so the list closes even when the purchase itself returns false.
  auto deckTool = [ref, listRef](bool upgrade) {
    return [ref, listRef, upgrade](const play::Action& action) {
      if (!ref || ref->isRubyShop() || ref->leaving()) return false;
      const int index = upgrade ? std::get<play::UpgradeCard>(action).deckIndex
                                : std::get<play::DeleteCard>(action).deckIndex;
      if (listRef && listRef->isOpen()) listRef->close();
      return upgrade ? ref->buyUpgrade(index) : ref->buyDelete(index);
    };
  };
  // Makes the matching lister: the handler's own refusals come first, then the tests on gold and
  // deck size, then the test on each card.
  auto deckToolOffers = [ref, &context](bool upgrade) {
    return [ref, &context, upgrade](std::vector<play::Action>& out) {
      if (!ref || ref->isRubyShop() || ref->leaving()) return;
      const auto& deck = context.run.deck();
      const int price = ref->getToolPrice(upgrade ? 1 : 2);
      if (context.run.gold() < price) return;
      if (!upgrade && !rules::canDeleteCard(static_cast<int>(deck.size()))) return;
      // Actions name a position in the deck, not a card, so two copies of a card give two entries.
      // A position holds only for the deck as it stands when listed.
      for (size_t i = 0; i < deck.size(); ++i) {
        const CardData* card = context.cards().getCardData(deck[i]);
        if (!upgrade) {
          // Deleting needs no card data, so a card whose lookup gives null is still listed; an
          // upgrade needs the data and `hasAdvance`.
          out.emplace_back(play::DeleteCard{static_cast<int>(i)});
        } else if (card && card->hasAdvance) {
          out.emplace_back(play::UpgradeCard{static_cast<int>(i)});
        }
      }
    };
  };
  // Both factories must get the same flag: it picks the action type, the price index (1 for
  // upgrade, 2 for delete) and the purchase. A flag that does not match the registered type would
  // make std::get throw.
  layer.addHandler<play::UpgradeCard>(shopScreen, deckTool(true), deckToolOffers(true));
  layer.addHandler<play::DeleteCard>(shopScreen, deckTool(false), deckToolOffers(false));
  shop.deckPanel = &list;
  screen_widgets::deckIcon(canvas, list);
  return {shop, list, detail};
}
