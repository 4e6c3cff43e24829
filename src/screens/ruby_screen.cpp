/*
 * Builds the power-release screen in code and wires it to a RubyPanel. The builder creates the
 * tiles and stores them in the panel's arrays, then fills its other references, so the panel
 * itself never searches for them. Tiles call the panel directly on a tap, whereas the Release
 * button issues an action to the play layer, whose handler calls back into the panel. The
 * callbacks hold a checked reference to the panel, as they are stored outside this function. The
 * root is returned inactive, with the first page of tiers chosen.
 */
#include "screens/ruby_screen.h"

#include <array>
#include <memory>
#include <string>

#include "core/game_context.h"
#include "engine/engine.h"
#include "engine/ui/back_key.h"
#include "play/action_layer.h"
#include "presentation/safe_area_canvas.h"
#include "screens/card_detail_panel.h"
#include "screens/ruby_panel.h"
#include "screens/ruby_readout.h"
#include "screens/screen_widgets.h"
#include "screens/selectable_panel.h"

namespace {

/// The pictures of the three power-release items: more HP, more power, more gold.
constexpr const char* kReleasePictures[] = {"release.life", "release.power", "release.gold"};

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;
using screen_widgets::actionButton;
using screen_widgets::button;
using screen_widgets::label;

}  // namespace

// RubyPanel sits on the same root that is hidden at the end, so toggling the panel's object shows
// or hides the whole screen while the canvas stays.
RubyPanel& buildRubyPanel(engine::Engine& engine, GameContext& context, int sortingOrder) {
  auto& canvas = ui::createCanvas(engine, "RubyCanvas", sortingOrder);
  auto& root = engine.createObject("RubyPanel", &canvas);
  ui::fillRect(root);
  root.addBehaviour<SafeAreaCanvas>();
  screen_widgets::dim(root, "Dim", 0.97f);
  auto& p = root.addBehaviour<RubyPanel>(context);
  // Callbacks capture this reference instead of p, so each can test whether the panel still exists
  // before calling it.
  engine::Ref<RubyPanel> ref(&p);
  auto tap = [ref](engine::GameObject& t) {
    if (ref) ref->clickCardPanel(t);
  };

  label(root, "Title", context.text("力の解放", "Power release"), 76, anchor::kTopLeft, {40, -40},
        {700, 110}, Color::white())
      .bold = true;
  auto& purse = ui::createPanel(root, "Purse", anchor::kTopRight, {-30, -40}, {380, 110},
                                Color::hex(0x2A2040), 40);
  purse.outlineColor = Color::hex(0xF8C8DC);
  ui::createImage(purse.gameObject(), "Ruby", "ruby", anchor::kLeft, {14, 0}, {84, 84});
  ui::Text& rubies = label(purse.gameObject(), "Rubies", "0", 54, anchor::kRight, {-20, 0},
                           {250, 90}, Color::white());
  rubies.alignment = ui::TextAnchor::MiddleRight;
  rubies.bold = true;
  // The readout's text reference is left unset, so it writes to the Text on its own object. The
  // "0" above is just the starting text.
  rubies.gameObject().addBehaviour<RubyReadout>(context);
  p.rubyUi = rubies.gameObject();

  // Ten tiers in two pages of five, so every tile keeps a comfortable size.
  std::array<engine::GameObject*, 2> pages{};
  for (int page = 0; page < 2; ++page) {
    auto& o = engine.createObject(page ? "Tiers6to10" : "Tiers1to5", &root);
    ui::fillRect(o);
    pages[static_cast<size_t>(page)] = &o;
  }
  for (int t = 0; t < RubyPanel::kTiers; ++t) {
    // Tiers 0 to 4 go to the first page, 5 to 9 to the second, and t % 5 is the row. Tier 7 lands
    // on page 1, row 2, at y = -350 - 2 * 196 = -742.
    auto& page = *pages[static_cast<size_t>(t / 5)];
    const float y = -350.f - (t % 5) * 196.f;
    label(page, "Tier", "Lv." + std::to_string(t + 1), 44, anchor::kTopLeft, {20, y - 50},
          {150, 80}, Color::hex(0xFFD98A))
        .bold = true;
    // Spans x 180 to 1260, just beyond the six tiles at 184 to 1254. It is not switched off
    // anywhere here; the tiles created after it take up the row once refresh() activates them.
    ui::Image& lock = ui::createPanel(page, "Locked", anchor::kTopLeft, {180, y}, {1080, 180},
                                      Color::hex(0x3A3350, 0.7f), 30);
    // Lets pointer events pass, as the hint has nothing to press.
    lock.raycastTarget = false;
    label(
        lock.gameObject(), "Hint",
        context.text("前の段階をすべて解放すると開きます", "Opens when the tier above is complete"),
        36, anchor::kCenter, {0, 0}, {1000, 120}, Color::hex(0xD8D0F0));
    // The order must match RubyPanel::itemTile(): life, power, gold, then the three treasures. The
    // same k is the item number in the BuyRelease actions below.
    const std::array<engine::ObjectRef*, 6> slots = {
        &p.lifePanel[static_cast<size_t>(t)],
        &p.powerPanel[static_cast<size_t>(t)],
        &p.goldPanel[static_cast<size_t>(t)],
        &p.treasurePanels[3 * static_cast<size_t>(t)],
        &p.treasurePanels[3 * static_cast<size_t>(t) + 1],
        &p.treasurePanels[3 * static_cast<size_t>(t) + 2]};
    for (int k = 0; k < 6; ++k) {
      auto& tile = screen_widgets::tile(page, "Item", anchor::kTopLeft, {184.f + k * 180.f, y},
                                        {170, 180}, tap);
      // Stat tiles have fixed pictures, while treasure tiles get theirs in refresh(). The lookup
      // needs no null check because tile() adds the SelectablePanel itself.
      if (k < 3) tile.getBehaviour<SelectablePanel>()->setSprite(kReleasePictures[k]);
      // Starts hidden; refresh() activates the tiles of open tiers and relies on the others being
      // off already.
      tile.setActive(false);
      *slots[static_cast<size_t>(k)] = tile;
    }
  }
  pages[1]->setActive(false);
  // The tab of the page on show is lit; the other is muted, so the player sees which tiers
  // are in front of them.
  const Color lit = palette::kSky, muted = Color::hex(0x5E6A86);
  // Each tab's callback recolours both tabs, but the second does not exist when the first callback
  // is made. Sharing the array lets it be filled afterwards and keeps it alive once this function
  // returns.
  auto tabs = std::make_shared<std::array<engine::ObjectRef, 2>>();
  for (int page = 0; page < 2; ++page) {
    engine::GameObject* show = pages[static_cast<size_t>(page)];
    engine::GameObject* hide = pages[static_cast<size_t>(1 - page)];
    engine::ObjectRef showRef = show, hideRef = hide;
    // The two tabs share a name; their actions tell them apart.
    auto& tab = actionButton(
        root, "Page", page ? "Lv.6-10" : "Lv.1-5", anchor::kTop, {page ? 300.f : -300.f, -180},
        {520, 130}, play::Press{"RubyPanel/Page" + std::to_string(page + 1)},
        [showRef, hideRef, tabs, page, lit, muted] {
          if (showRef) showRef->setActive(true);
          if (hideRef) hideRef->setActive(false);
          for (int k = 0; k < 2; ++k) {
            auto* o = (*tabs)[static_cast<size_t>(k)].get();
            if (auto* image = o ? o->getBehaviour<ui::Image>() : nullptr)
              image->setColor(k == page ? lit : muted);
          }
        },
        page ? muted : lit);
    (*tabs)[static_cast<size_t>(page)] = tab.gameObject();
  }

  auto& detail =
      screen_widgets::detailPanel(context, root, "Detail", anchor::kBottom, {0, 230}, {1220, 380});
  // The detail shows the picture of the tile it describes.
  detail.lifeSprite = kReleasePictures[0];
  p.cardDetailRoot = detail.gameObject();
  auto& close = button(
      root, "Close", context.text("閉じる", "Close"), anchor::kBottomLeft, {30, 50}, {560, 150},
      [ref] {
        if (ref) ref->clickSwitchActivatePanel();
      },
      palette::kSky, "icon.close");
  // Built without a callback, so no Press action is bound to it; the listener below issues
  // BuyRelease instead.
  auto& confirm = button(root, "Confirm", context.text("解放する", "Release"), anchor::kBottomRight,
                         {-30, 50}, {560, 150}, nullptr, Color::hex(0xC2185B), "ruby");
  // Nothing is selected yet; clickCardPanel() enables it when the balance covers the picked item.
  confirm.interactable = false;
  // Release issues the selected item; the layer releases tier t's item k while Release could
  // be pressed.
  play::ActionLayer& layer = play::actionLayer(engine);
  // Issues the purchase rather than calling buy(), so a button press and an action from elsewhere
  // go through the same handler.
  confirm.onClick.addListener([ref, &layer] {
    int tier = 0, item = 0;
    if (ref && ref->selectedItem(tier, item)) layer.issue(play::BuyRelease{tier, item});
  });
  engine::ObjectRef confirmRef = confirm.gameObject();
  // The first callback carries out a release and reports whether it happened; the second lists
  // those possible now. Both require the Release button to be reachable, and canBuyRelease() backs
  // both, so a listed item is one buyRelease() would accept in the same state.
  layer.addHandler<play::BuyRelease>(
      root,
      [ref, confirmRef](const play::Action& action) {
        const auto& a = std::get<play::BuyRelease>(action);
        return ref && confirmRef && play::reachable(*confirmRef.get()) &&
               ref->buyRelease(a.tier, a.item);
      },
      [ref, confirmRef](std::vector<play::Action>& out) {
        if (!ref || !confirmRef || !play::reachable(*confirmRef.get())) return;
        for (int t = 0; t < RubyPanel::kTiers; ++t) {
          for (int k = 0; k < 6; ++k) {
            if (ref->canBuyRelease(t, k)) out.emplace_back(play::BuyRelease{t, k});
          }
        }
      });
  // One of the references RubyPanel::start() requires; if any of them is unset, start() does not
  // call refresh().
  p.confirmButton = confirm.gameObject();
  p.confirmButtonText = confirm.gameObject().findChild("Label");
  // Back does what the close button does (the title also refreshes its purse on it).
  close.gameObject().addBehaviour<ui::BackKey>();
  root.setActive(false);
  return p;
}
