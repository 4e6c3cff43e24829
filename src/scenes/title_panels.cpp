/*
 * Builds three pieces of the title screen: the illustration with its floating pictures, the
 * power-release panel and the daily bonus pop-up. The two panels follow one pattern: create the
 * objects, hand their references to a behaviour that runs them, and leave the visible part
 * switched off until it is wanted. Releases go through the action layer, so the button, a replay
 * and a bot reach RubyPanel by the same handler. Button callbacks hold checked references and do
 * nothing once their panel is gone.
 */
#include "scenes/title_panels.h"

#include <array>
#include <memory>

#include "core/game_context.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/ui/back_key.h"
#include "play/action_layer.h"
#include "presentation/safe_area_canvas.h"
#include "screens/card_detail_panel.h"
#include "screens/ruby_panel.h"
#include "screens/ruby_readout.h"
#include "screens/screen_widgets.h"
#include "screens/selectable_panel.h"
#include "screens/title_treasure_panel.h"

namespace scenes {

namespace {

/// The pictures of the three power-release items: more HP, more power, more gold.
constexpr const char* kReleasePictures[] = {"release.life", "release.power", "release.gold"};

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;
using engine::Vec2;
using screen_widgets::actionButton;
using screen_widgets::button;
using screen_widgets::label;

// The move is relative, so each object swings between its own place and `height` above it. A loop
// count of -1 with Yoyo repeats up and down without end, and the delay keeps several objects out
// of step.
void bob(engine::GameObject& o, float height, float seconds, float delay) {
  engine::doLocalMoveY(o, height, seconds)
      ->setRelative()
      .setEase(engine::Ease::InOutSine)
      .setLoops(-1, engine::LoopType::Yoyo)
      .setDelay(delay);
}

// Pictures here are decoration: with raycastTarget off, a touch passes through to whatever lies
// beneath.
ui::Image& picture(engine::GameObject& parent, const char* name, const std::string& pic,
                   Vec2 position, float size) {
  ui::Image& image = ui::createImage(parent, name, pic, anchor::kCenter, position, {size, size});
  image.raycastTarget = false;
  return image;
}

}  // namespace

engine::GameObject& buildTitleIllustration(const GameContext& context, engine::GameObject& canvas) {
  auto& root = canvas.engine().createObject("Illust", &canvas);
  ui::fillRect(root);
  ui::Image& glow = ui::createImage(root, "Glow", "", anchor::kCenter, {0, 330}, {1000, 1000});
  glow.setColor(Color::hex(0xFFE8A8, 0.16f));
  // A radius of half the 1000 side turns the square into a disc.
  glow.cornerRadius = 500;
  glow.raycastTarget = false;

  ui::Text& title = label(root, "Name", "Velmora", 190, anchor::kTop, {0, -250}, {1200, 240},
                          Color::hex(0xFFD98A));
  title.bold = true;
  title.outlineWidth = 10;
  title.outlineColor = Color::hex(0x4A2A10);
  title.shadowOffset = {8, -10};
  title.raycastTarget = false;
  ui::Text& tagline =
      label(root, "Tagline", context.text("カードでつなぐ冒険の旅", "A journey told in cards"), 52,
            anchor::kTop, {0, -500}, {1100, 80}, Color::white());
  tagline.outlineWidth = 4;
  tagline.outlineColor = Color::hex(0x1E1A2E);
  tagline.raycastTarget = false;

  // Reduced motion: the figures stand still.
  const bool still = Settings::load(context.store).reducedMotion;
  // This wrapper hides the function of the same name, so the call inside needs the scenes::
  // prefix; without it the name would mean the lambda itself.
  auto bob = [still](engine::GameObject& o, float height, float seconds, float delay) {
    if (!still) scenes::bob(o, height, seconds, delay);
  };
  auto& hero = picture(root, "Hero", "hero", {0, 150}, 340).gameObject();
  bob(hero, 24, 1.2f, 0);
  auto& rabbit = picture(root, "Rabbit", "rabbit", {-390, 90}, 240).gameObject();
  bob(rabbit, 18, 1.5f, 0.4f);
  auto& sheep = picture(root, "Sheep", "sheep", {390, 110}, 260).gameObject();
  bob(sheep, 18, 1.7f, 0.8f);
  const struct {
    const char* pic;
    Vec2 at;
    float size;
  } cards[] = {{"card.Dog1", {-500, 600}, 150},
               {"card.Pheasant1", {500, 600}, 150},
               {"card.Monkey1", {-530, -140}, 140},
               {"treasure.Peach", {520, -140}, 130}};
  float delay = 0;
  for (const auto& c : cards) {
    auto& o = picture(root, "Float", c.pic, c.at, c.size).gameObject();
    // The delay grows before it is used, so the four pictures start after 0.3, 0.6, 0.9 and 1.2
    // seconds.
    bob(o, 30, 2.0f, delay += 0.3f);
  }
  return root;
}

// Builds the whole panel up front, both pages included, and leaves it hidden. The callbacks share
// `ref`, which turns empty when the panel is destroyed.
RubyPanel& buildRubyPanel(engine::Engine& engine, GameContext& context, int sortingOrder) {
  auto& canvas = ui::createCanvas(engine, "RubyCanvas", sortingOrder);
  auto& root = engine.createObject("RubyPanel", &canvas);
  ui::fillRect(root);
  root.addBehaviour<SafeAreaCanvas>();
  screen_widgets::dim(root, "Dim", 0.97f);
  auto& p = root.addBehaviour<RubyPanel>(context);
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
  rubies.gameObject().addBehaviour<RubyReadout>(context);
  p.rubyUI = rubies.gameObject();

  // Ten tiers in two pages of five, so every tile keeps a comfortable size.
  std::array<engine::GameObject*, 2> pages{};
  for (int page = 0; page < 2; ++page) {
    auto& o = engine.createObject(page ? "Tiers6to10" : "Tiers1to5", &root);
    ui::fillRect(o);
    pages[static_cast<size_t>(page)] = &o;
  }
  // The tier number gives page and row: t = 7 is shown as Lv.8 on the second page (7 / 5 = 1),
  // third row (7 % 5 = 2), at y = -350 - 2 * 196 = -742. Rows of 180 at a pitch of 196 leave 16
  // between them.
  for (int t = 0; t < RubyPanel::kTiers; ++t) {
    auto& page = *pages[static_cast<size_t>(t / 5)];
    const float y = -350.f - (t % 5) * 196.f;
    label(page, "Tier", "Lv." + std::to_string(t + 1), 44, anchor::kTopLeft, {20, y - 50},
          {150, 80}, Color::hex(0xFFD98A))
        .bold = true;
    // The plate with the hint lies under the whole row, from x 180 to 1260, and the six tiles from
    // 184 to 1254 fall within it. It is created before them and takes no touches.
    ui::Image& lock = ui::createPanel(page, "Locked", anchor::kTopLeft, {180, y}, {1080, 180},
                                      Color::hex(0x3A3350, 0.7f), 30);
    lock.raycastTarget = false;
    label(
        lock.gameObject(), "Hint",
        context.text("前の段階をすべて解放すると開きます", "Opens when the tier above is complete"),
        36, anchor::kCenter, {0, 0}, {1000, 120}, Color::hex(0xD8D0F0));
    // Slot order is the item number used by BuyRelease: life, power, gold, then three treasures.
    // Treasures of all tiers share one flat array, three to a tier, so tier 7 has entries 21, 22
    // and 23.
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
      // Only the first three items have a fixed picture; nothing is set here for the treasure
      // tiles.
      if (k < 3) tile.getBehaviour<SelectablePanel>()->setSprite(kReleasePictures[k]);
      // Tiles start switched off, so a tier shows just its plate and hint until its tiles are
      // turned on.
      tile.setActive(false);
      *slots[static_cast<size_t>(k)] = tile;
    }
  }
  // The first page is the one on show, matching the tab colours set at creation.
  pages[1]->setActive(false);
  // The tab of the page on show is lit; the other is muted, so the player sees which tiers
  // are in front of them.
  const Color lit = palette::kSky, muted = Color::hex(0x5E6A86);
  // Each tab's callback recolours both tabs, yet the first is made before the second exists. A
  // shared array lets both see references filled in later, and it lives on after this function
  // returns; a copy would keep them empty.
  auto tabs = std::make_shared<std::array<engine::ObjectRef, 2>>();
  for (int page = 0; page < 2; ++page) {
    engine::GameObject* show = pages[static_cast<size_t>(page)];
    engine::GameObject* hide = pages[static_cast<size_t>(1 - page)];
    // The callback keeps checked references instead of the raw pointers, which could dangle once
    // the panel is destroyed.
    engine::ObjectRef showRef = show, hideRef = hide;
    // The two tabs share a name; their actions tell them apart.
    auto& tab = actionButton(
        root, "Page", page ? "Lv.6-10" : "Lv.1-5", anchor::kTop, {page ? 300.f : -300.f, -180},
        {520, 130}, play::Press{"RubyPanel/Page" + std::to_string(page + 1)},
        [showRef, hideRef, tabs, page, lit, muted] {
          if (showRef) showRef->setActive(true);
          if (hideRef) hideRef->setActive(false);
          // Both tabs are recoloured on each press, so pressing the tab already lit changes
          // nothing. A tab that no longer exists is skipped.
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
  p.cardDetailPanelObj = detail.gameObject();
  auto& close = button(
      root, "Close", context.text("閉じる", "Close"), anchor::kBottomLeft, {30, 50}, {560, 150},
      [ref] {
        if (ref) ref->clickSwitchActivatePanel();
      },
      palette::kSky, "icon.close");
  auto& confirm = button(root, "Confirm", context.text("解放する", "Release"), anchor::kBottomRight,
                         {-30, 50}, {560, 150}, nullptr, Color::hex(0xC2185B), "ruby");
  confirm.interactable = false;
  // Release issues the selected item; the layer releases tier t's item k while Release could
  // be pressed.
  play::ActionLayer& layer = play::actionLayer(engine);
  // selectedItem fills tier and item and returns false when nothing is selected, in which case no
  // action is issued.
  confirm.onClick.addListener([ref, &layer] {
    int tier = 0, item = 0;
    if (ref && ref->selectedItem(tier, item)) layer.issue(play::BuyRelease{tier, item});
  });
  engine::ObjectRef confirmRef = confirm.gameObject();
  // The first function releases the named item and reports success. The second lists what could be
  // released now, and lists nothing while the Release button is out of reach.
  layer.addHandler<play::BuyRelease>(
      root,
      [ref, confirmRef](const play::Action& action) {
        const auto& a = std::get<play::BuyRelease>(action);
        return ref && confirmRef && play::reachable(*confirmRef.get()) &&
               ref->buyRelease(a.tier, a.item);
      },
      [ref, confirmRef](std::vector<play::Action>& out) {
        if (!ref || !confirmRef || !play::reachable(*confirmRef.get())) return;
        // All tiers are checked, not only those of the page on show, so a bot can name an item
        // without switching tabs first.
        for (int t = 0; t < RubyPanel::kTiers; ++t) {
          for (int k = 0; k < 6; ++k) {
            if (ref->canBuyRelease(t, k)) out.emplace_back(play::BuyRelease{t, k});
          }
        }
      });
  p.confirmButton = confirm.gameObject();
  p.confirmButtonText = confirm.gameObject().findChild("Label");
  // Back does what the close button does (the title also refreshes its purse on it).
  close.gameObject().addBehaviour<ui::BackKey>();
  // Hidden last, once every reference is in place.
  root.setActive(false);
  return p;
}

// The behaviour sits on a holder of its own, outside the pop-up, so hiding the pop-up does not
// switch off the object that has to show it again.
TitleTreasurePanel& buildDailyBonus(engine::Engine& engine, GameContext& context,
                                    int sortingOrder) {
  auto& holder = engine.createObject("TitleTreasurePanel");
  auto& box = holder.addBehaviour<TitleTreasurePanel>(context);
  engine::Ref<TitleTreasurePanel> ref(&box);

  auto& canvas = ui::createCanvas(engine, "DailyBonusCanvas", sortingOrder);
  auto& popUp = engine.createObject("RubyGetPanel", &canvas);
  ui::fillRect(popUp);
  screen_widgets::dim(popUp, "Dim", 0.6f);
  auto& panel = ui::createPanel(popUp, "Panel", anchor::kCenter, {0, 0}, {1000, 820}).gameObject();
  ui::Image& ruby = ui::createImage(panel, "Ruby", "ruby", anchor::kTop, {0, -40}, {200, 200});
  ruby.raycastTarget = false;
  box.rubyImageObj = ruby.gameObject();
  ui::Text& message = label(panel, "Message", "", 64, anchor::kCenter, {0, 90}, {900, 130});
  message.bold = true;
  box.panelText = message.gameObject();
  // The button object is kept by the box, which can then control it separately from the rest of
  // the pop-up.
  box.rubyBonusButton =
      button(
          panel, "AdBonus", context.text("広告を見てもう一度", "Watch an ad: once more"),
          anchor::kBottom, {0, 240}, {800, 150},
          [ref] {
            if (ref) ref->clickRubyBonusButton();
          },
          Color::hex(0xC2185B), "icon.ad")
          .gameObject();
  // The back key is tied to this button, so going back closes the pop-up through the same
  // disablePanel call.
  button(
      panel, "Close", context.text("閉じる", "Close"), anchor::kBottom, {0, 50}, {560, 150},
      [ref] {
        if (ref) ref->disablePanel();
      },
      palette::kSky, "icon.close")
      .gameObject()
      .addBehaviour<ui::BackKey>();
  // The pop-up starts hidden; the box reaches it through rubyGetPanelObj.
  popUp.setActive(false);
  box.rubyGetPanelObj = popUp;
  return box;
}

}  // namespace scenes
