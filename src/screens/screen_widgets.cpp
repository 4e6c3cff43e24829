/*
 * Builds the shared pieces of the game's screens: tiles, buttons, labels, backdrops, the card
 * detail box and the deck list. The larger builders are assembled from the smaller ones, and they
 * hand the created objects to the behaviour that drives them through its public references.
 * Buttons given a callback are bound to an action in the play layer; those without one are left
 * for the caller to wire. Overloads taking LocalText build with the words shown now, then pass the
 * pair to keepWords(). Several pieces start inactive and wait for their owner to show them.
 */
#include "screens/screen_widgets.h"

#include "core/game_context.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/ui/back_key.h"
#include "engine/ui/event_trigger.h"
#include "play/action_layer.h"
#include "presentation/localized_text.h"
#include "presentation/safe_area_canvas.h"
#include "screens/card_detail_panel.h"
#include "screens/deck_list_panel.h"
#include "screens/selectable_panel.h"

namespace screen_widgets {

using engine::Color;
using engine::Vec2;
namespace anchor = ui::anchor;
namespace palette = ui::palette;

// The face takes the pointer event and passes the tile's own object to onTap, so one callback can
// serve a whole grid.
engine::GameObject& tile(engine::GameObject& parent, const std::string& name, Vec2 anchorAt,
                         Vec2 position, Vec2 size, std::function<void(engine::GameObject&)> onTap) {
  ui::Image& face = ui::createPanel(parent, name, anchorAt, position, size, palette::kPanel, 28);
  auto& o = face.gameObject();
  // Emphasis grows the tile about its centre, whatever corner it is placed by.
  auto* rect = o.getBehaviour<ui::RectTransform>();
  // The pivot moves from the anchor to the centre, so the position has to move by the same
  // distance or the tile would jump. With anchor {0, 1} and size {200, 164} the shift is {100,
  // -82}: a tile placed at {70, -150} gets its centre at {170, -232}.
  rect->setAnchoredPosition(position + (Vec2{0.5f, 0.5f} - anchorAt) * size);
  rect->pivot = {0.5f, 0.5f};
  // The lower quarter carries the price; the picture keeps the rest.
  const float labelH = size.y * 0.24f;
  // Square side that fits above the label, less a margin of 20. A 170 x 180 tile has a label of
  // 43.2, leaving 136.8 in height, so the picture is 116.8.
  const float pic = std::min(size.x, size.y - labelH) - 20;
  ui::Image& picture = ui::createImage(o, "Picture", "", anchor::kTop, {0, -10}, {pic, pic});
  picture.preserveAspect = true;
  // The picture and the price ignore pointers so that a tap anywhere on the tile reaches the face,
  // which holds the trigger.
  picture.raycastTarget = false;
  ui::Text& price = ui::createText(o, "Price", "", std::min(44.f, labelH * 0.8f), anchor::kBottom,
                                   {0, 4}, {size.x - 16, labelH});
  price.bold = true;
  price.shrinkToFit = true;
  price.raycastTarget = false;
  // Hidden while there is no text to show; the tile's SelectablePanel holds a reference to it
  // through textObj.
  price.gameObject().setActive(false);
  auto& t = o.addBehaviour<SelectablePanel>();
  t.imageObj = picture.gameObject();
  t.textObj = price.gameObject();
  auto& trigger = o.addBehaviour<ui::EventTrigger>();
  // The trigger lives on this very object, so it keeps a checked reference and looks the tile up
  // at each click.
  engine::ObjectRef self = o;
  trigger.pointerClick = [self, onTap = std::move(onTap)](ui::PointerEventData&) {
    if (auto* tileObj = self.get(); tileObj && onTap) onTap(*tileObj);
  };
  return o;
}

// The action is named after parent and button, for example "RubyPanel/Close". Two buttons with the
// same name under parents of the same name would share it; such callers use actionButton() with an
// action of their own.
ui::Button& button(engine::GameObject& parent, const std::string& name, const std::string& text,
                   Vec2 anchorAt, Vec2 position, Vec2 size, std::function<void()> onClick,
                   Color fill, const std::string& icon) {
  return actionButton(parent, name, text, anchorAt, position, size,
                      play::Press{parent.name() + "/" + name}, std::move(onClick), fill, icon);
}

ui::Button& actionButton(engine::GameObject& parent, const std::string& name,
                         const std::string& text, Vec2 anchorAt, Vec2 position, Vec2 size,
                         const play::Action& action, std::function<void()> onClick, Color fill,
                         const std::string& icon) {
  // Enlarges either side that is below the minimum touch size, so a small requested size is not
  // kept exactly.
  size.x = std::max(size.x, kMinTouch);
  size.y = std::max(size.y, kMinTouch);
  // The callback slot is left empty because bindButton() attaches onClick together with its
  // action.
  ui::Button& b = ui::createButton(parent, name, text, anchorAt, position, size, {}, fill, icon);
  // A button built without an action (its listeners added later by the caller) keeps them.
  if (onClick) play::actionLayer(parent.engine()).bindButton(b, action, std::move(onClick));
  return b;
}

ui::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text,
                float fontSize, Vec2 anchorAt, Vec2 position, Vec2 size, Color color) {
  // Shrinking lets a longer translation fit the given box.
  ui::Text& t = ui::createText(parent, name, text, fontSize, anchorAt, position, size, color);
  t.shrinkToFit = true;
  return t;
}

namespace {
// Relies on createButton() naming its text child "Label"; a button without such a child is
// returned unchanged.
ui::Button& keepLabel(ui::Button& b, const LocalText& text) {
  if (auto* labelObj = b.gameObject().findChild("Label")) {
    if (auto* t = labelObj->getBehaviour<ui::Text>()) keepWords(*t, text);
  }
  return b;
}
}  // namespace

// Passing shown() selects the string overload, which does the building; only the words are handled
// here.
ui::Button& button(engine::GameObject& parent, const std::string& name, const LocalText& text,
                   Vec2 anchorAt, Vec2 position, Vec2 size, std::function<void()> onClick,
                   Color fill, const std::string& icon) {
  return keepLabel(
      button(parent, name, text.shown(), anchorAt, position, size, std::move(onClick), fill, icon),
      text);
}

ui::Button& actionButton(engine::GameObject& parent, const std::string& name, const LocalText& text,
                         Vec2 anchorAt, Vec2 position, Vec2 size, const play::Action& action,
                         std::function<void()> onClick, Color fill, const std::string& icon) {
  return keepLabel(actionButton(parent, name, text.shown(), anchorAt, position, size, action,
                                std::move(onClick), fill, icon),
                   text);
}

ui::Text& label(engine::GameObject& parent, const std::string& name, const LocalText& text,
                float fontSize, Vec2 anchorAt, Vec2 position, Vec2 size, Color color) {
  return keepWords(label(parent, name, text.shown(), fontSize, anchorAt, position, size, color),
                   text);
}

// Created with no size and then stretched over the parent. The alpha sets how much shows through:
// the deck list uses 0.82, the power-release screen an almost opaque 0.97.
engine::GameObject& dim(engine::GameObject& parent, const std::string& name, float alpha) {
  ui::Image& shade = ui::createImage(parent, name, "", anchor::kCenter, {0, 0}, {0, 0});
  ui::fillRect(shade.gameObject());
  shade.setColor(Color::hex(0x140E1C, alpha));
  return shade.gameObject();
}

// The backdrop is a child of the canvas, not of the returned root, so deactivating the root leaves
// the backdrop on show. It is created first to lie behind the content.
engine::GameObject& fullScreen(engine::Engine& engine, const std::string& name, int sortingOrder) {
  auto& canvas = ui::createCanvas(engine, name + "Canvas", sortingOrder);
  ui::Image& backdrop = ui::createImage(canvas, "Backdrop", "", anchor::kCenter, {0, 0}, {0, 0});
  backdrop.setColor(Color::hex(0x2B2140));
  ui::fillRect(backdrop.gameObject());
  auto& root = engine.createObject(name, &canvas);
  ui::fillRect(root);
  return root;
}

ui::Text& popUpTitle(engine::GameObject& parent, const std::string& text) {
  ui::Image& band = ui::createImage(parent, "TitleBand", "", anchor::kTop, {0, 0}, {0, 140});
  auto* rect = band.gameObject().getBehaviour<ui::RectTransform>();
  // Anchored to both top corners, so the band takes the parent's full width: the 0 in sizeDelta
  // adds nothing to it, and 140 is the height. The pivot at the top makes it hang down from the
  // edge.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, 140};
  band.setColor(Color::hex(0x140E1C, 0.96f));
  band.raycastTarget = false;
  // A sibling of the band rather than its child, created afterwards so that it is drawn on top.
  ui::Text& title =
      label(parent, "Title", text, 64, anchor::kTop, {0, -25}, {900, 90}, Color::white());
  title.bold = true;
  return title;
}

ui::Text& popUpTitle(engine::GameObject& parent, const LocalText& text) {
  return keepWords(popUpTitle(parent, text.shown()), text);
}

// Lays out a picture on the left and text on the right, all derived from size. At 1220 x 380 the
// picture frame is 320 wide, the text starts at x = 380 and is 810 wide.
CardDetailPanel& detailPanel(GameContext& context, engine::GameObject& parent,
                             const std::string& name, Vec2 anchorAt, Vec2 position, Vec2 size) {
  ui::Image& box = ui::createPanel(parent, name, anchorAt, position, size, palette::kPanel, 32);
  auto& o = box.gameObject();
  auto& d = o.addBehaviour<CardDetailPanel>(context);
  const float pic = size.y - 60;
  ui::Image& frame =
      ui::createPanel(o, "Frame", anchor::kLeft, {30, 0}, {pic, pic}, Color::hex(0xFFE7C2), 24);
  ui::Image& picture = ui::createImage(frame.gameObject(), "Picture", "", anchor::kCenter, {0, 0},
                                       {pic - 30, pic - 30});
  picture.preserveAspect = true;
  d.imageObj = picture.gameObject();
  ui::Image& badge =
      ui::createImage(frame.gameObject(), "Cost", "", anchor::kTopLeft, {-16, 16}, {84, 84});
  badge.setColor(palette::kSky);
  // Half of the 84 side, which makes the badge a circle.
  badge.cornerRadius = 42;
  badge.outlineWidth = 5;
  badge.outlineColor = Color::white();
  ui::Text& cost = label(badge.gameObject(), "CostNum", "", 46, anchor::kCenter, {0, 0}, {80, 80},
                         Color::white());
  cost.bold = true;
  d.imageCostObj = badge.gameObject();
  d.imageCostNumObj = cost.gameObject();
  // A gap of 30 on each side of the frame and another 30 at the right edge. A box too narrow for
  // its height would make w negative.
  const float x = pic + 60, w = size.x - x - 30;
  ui::Text& nameLine = label(o, "Name", "", 50, anchor::kTopLeft, {x, -24}, {w, 64});
  nameLine.bold = true;
  nameLine.alignment = ui::TextAnchor::MiddleLeft;
  // Type and Param share one line, split 45 to 55 per cent and aligned to opposite ends.
  ui::Text& type =
      label(o, "Type", "", 34, anchor::kTopLeft, {x, -92}, {w * 0.45f, 44}, palette::kAccentDark);
  type.alignment = ui::TextAnchor::MiddleLeft;
  ui::Text& param = label(o, "Param", "", 34, anchor::kTopLeft, {x + w * 0.45f, -92},
                          {w * 0.55f, 44}, palette::kAccentDark);
  param.alignment = ui::TextAnchor::MiddleRight;
  // Two lines of numbers to compare cards by, then the card's words.
  ui::Text& stats =
      label(o, "Stats", "", 30, anchor::kTopLeft, {x, -134}, {w, 96}, Color::hex(0x3A5A8C));
  stats.alignment = ui::TextAnchor::UpperLeft;
  stats.shrinkToFit = true;
  // Takes the height that remains: 130 in a box of 380, 190 in one of 440. Much below that, hardly
  // any room is left for the description.
  ui::Text& describe = label(o, "Describe", "", 34, anchor::kTopLeft, {x, -234}, {w, size.y - 250});
  describe.alignment = ui::TextAnchor::UpperLeft;
  describe.lineSpacing = 1.1f;
  describe.shrinkToFit = true;
  // CardDetailPanel writes through these references, so a text line added above needs its own
  // field here to be filled.
  d.statsObj = stats.gameObject();
  d.nameObj = nameLine.gameObject();
  d.typeObj = type.gameObject();
  d.paramObj = param.gameObject();
  d.descriptionObj = describe.gameObject();
  // Starts hidden, as there is nothing to describe yet.
  o.setActive(false);
  return d;
}

// Builds the list once with a fixed pool of 30 tiles, and adds the upgrade and delete tools when
// options.shopTools is set.
DeckListPanel& deckList(engine::Engine& engine, GameContext& context, int sortingOrder,
                        DeckListOptions options) {
  auto& canvas = ui::createCanvas(engine, "DeckListCanvas", sortingOrder);
  auto& root = engine.createObject("DeckListPanel", &canvas);
  ui::fillRect(root);
  root.addBehaviour<SafeAreaCanvas>();
  auto& list = root.addBehaviour<DeckListPanel>(context);
  dim(root, "Dim", 0.82f);
  popUpTitle(root, context.words("デッキ", "Deck"));

  auto& scroll = engine.createObject("ScrollView", &root);
  ui::fillRect(scroll);
  DeckListPanel* listPtr = &list;
  engine::Ref<DeckListPanel> ref(listPtr);
  for (int i = 0; i < 30; ++i) {
    // Five tiles to a row. Card 7 is in column 2, row 1, at x = 70 + 2 * 232 = 534 and y = -150 -
    // 178 = -328.
    const int col = i % 5, row = i / 5;
    auto& t = tile(scroll, "Card" + std::to_string(i), anchor::kTopLeft,
                   {70.f + col * 232.f, -150.f - row * 178.f}, {200, 164},
                   [ref](engine::GameObject& tapped) {
                     if (ref) ref->onClickCardPanel(tapped);
                   });
    t.setActive(false);
    // Appended in creation order, so selectablePanels[i] is the tile named "Card" + i.
    list.selectablePanels.emplace_back(t);
  }
  list.scrollView = scroll;
  list.cardDetailPanelObj =
      detailPanel(context, root, "Detail", anchor::kBottom, {0, 230}, {1200, 440}).gameObject();
  // The back key steps back or closes, as this button does.
  actionButton(
      root, "Close", context.words("閉じる", "Close"), anchor::kBottomLeft, {40, 50}, {560, 150},
      play::CloseDeckList{},
      [ref] {
        if (ref) ref->clickCloseButton();
      },
      palette::kSky, "icon.close")
      .gameObject()
      .addBehaviour<ui::BackKey>();
  // Without shop tools these references stay unset, so DeckListPanel has to cope with their
  // absence.
  if (options.shopTools) {
    auto& up =
        button(root, "UpgradeButton", context.words("強化する", "Upgrade"), anchor::kBottomRight,
               {-40, 50}, {560, 150}, nullptr, palette::kGood, "tool.upgrade");
    // The list issues the card's action itself (it has just closed), so the button runs it.
    up.onClick.addListener([ref] {
      if (ref) ref->clickUpgradeButton();
    });
    // Upgrade and Delete occupy the same place, so both begin hidden and disabled, and the list
    // should show one at a time.
    up.interactable = false;
    up.gameObject().setActive(false);
    list.upgradeButtonObject = up.gameObject();
    auto& del =
        button(root, "DeleteButton", context.words("削除する", "Delete"), anchor::kBottomRight,
               {-40, 50}, {560, 150}, nullptr, palette::kDanger, "tool.delete");
    del.onClick.addListener([ref] {
      if (ref) ref->clickDeleteButton();
    });
    del.interactable = false;
    del.gameObject().setActive(false);
    list.deleteButtonObject = del.gameObject();
    // A second detail box near the top, with the arrow between it and the one at the bottom.
    auto& upDetail =
        detailPanel(context, root, "UpgradeDetail", anchor::kTop, {0, -420}, {1200, 440});
    list.upgradeCardDetailPanelObj = upDetail.gameObject();
    ui::Text& arrow =
        label(root, "Arrow", "▲", 150, anchor::kCenter, {0, 20}, {300, 260}, palette::kAccent);
    arrow.outlineWidth = 6;
    arrow.outlineColor = Color::white();
    arrow.gameObject().setActive(false);
    list.upgradeArrowObj = arrow.gameObject();
  }
  // Deactivated last, once every reference in the list is filled.
  root.setActive(false);
  return list;
}

// The icon belongs to the canvas passed in, not to the list's root, so it stays available while
// the list is hidden.
ui::Button& deckIcon(engine::GameObject& canvas, DeckListPanel& list) {
  engine::Ref<DeckListPanel> ref(&list);
  return actionButton(
      canvas, "DeckIcon", "", anchor::kTopRight, {-24, -24}, {140, 140}, play::OpenDeckList{},
      [ref] {
        if (ref) ref->clickDeckUI();
      },
      palette::kPanel, "icon.deck");
}

}  // namespace screen_widgets
