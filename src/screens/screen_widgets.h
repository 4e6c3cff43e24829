// Builders for the pieces the between-stage screens share: tiles, the detail box, buttons with
// labels in both languages, dimmed backdrops and the deck list. Canvas units of the 1280 x 1920
// layout; `anchor` is also the pivot, as in engine::ui.
#pragma once

#include <functional>
#include <string>

#include "core/language.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/widgets.h"
#include "play/action.h"

struct GameContext;
class CardDetailPanel;
class DeckPanel;

namespace screen_widgets {

namespace ui = engine::ui;

/// The smallest side of anything a player presses.
inline constexpr float kMinTouch = 120;

/// A tappable tile with a picture and a price label below it; `onTap` gets the tile.
engine::GameObject& tile(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size,
                         std::function<void(engine::GameObject&)> onTap);
/// A button labelled `text` (at least kMinTouch high). A tap issues play::Press with the
/// parent's and the button's names, which runs `onClick` through the action layer.
ui::Button& button(engine::GameObject& parent, const std::string& name, const std::string& text,
                   engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                   std::function<void()> onClick, engine::Color fill = ui::palette::kAccent,
                   const std::string& icon = "");
/// The same, issuing `action` when tapped; the layer runs `onClick` for it while the button is
/// shown, interactable and uncovered.
ui::Button& actionButton(engine::GameObject& parent, const std::string& name,
                         const std::string& text, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size, const play::Action& action,
                         std::function<void()> onClick, engine::Color fill = ui::palette::kAccent,
                         const std::string& icon = "");
/// The same three with both versions of the words kept on the label (GameContext::words), so a
/// language change relabels them in place.
ui::Button& button(engine::GameObject& parent, const std::string& name, const LocalText& text,
                   engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                   std::function<void()> onClick, engine::Color fill = ui::palette::kAccent,
                   const std::string& icon = "");
ui::Button& actionButton(engine::GameObject& parent, const std::string& name, const LocalText& text,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                         const play::Action& action, std::function<void()> onClick,
                         engine::Color fill = ui::palette::kAccent, const std::string& icon = "");
ui::Text& label(engine::GameObject& parent, const std::string& name, const LocalText& text,
                float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                engine::Color color = ui::palette::kInk);
/// A label of `size` with shrink-to-fit on.
ui::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text,
                float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                engine::Color color = ui::palette::kInk);
/// A full-screen dim layer that takes every touch behind a pop-up.
engine::GameObject& dim(engine::GameObject& parent, const std::string& name, float alpha = 0.6f);
/// A screen of its own on a canvas of `sortingOrder`: an opaque backdrop and, above it, the
/// full-screen root object `name` that the screen builds on (returned).
engine::GameObject& fullScreen(engine::Engine& engine, const std::string& name, int sortingOrder);
/// The heading of a full-screen pop-up: its title on a dark band across the top, so the
/// readouts of the screen beneath never show through the words.
ui::Text& popUpTitle(engine::GameObject& parent, const std::string& text);
ui::Text& popUpTitle(engine::GameObject& parent, const LocalText& text);
/// The detail box: picture and cost badge left, name, type, stats and description right.
CardDetailPanel& detailPanel(GameContext& context, engine::GameObject& parent,
                             const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size);
/// Which tool buttons the deck list carries.
struct DeckPanelOptions {
  bool shopTools = false;
};
/// The full-screen deck list with thirty tiles, its detail box and close button; in the shop
/// also the delete and upgrade buttons, the arrow and the upgraded form's box. Hidden.
DeckPanel& deckPanel(engine::Engine& engine, GameContext& context, int sortingOrder,
                     DeckPanelOptions options);
/// The deck icon (top right) that opens and closes `list`.
ui::Button& deckIcon(engine::GameObject& canvas, DeckPanel& list);

}  // namespace screen_widgets
