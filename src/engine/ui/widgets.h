// Builders for the common interface elements, so screens read as a list of what they show.
// Positions and sizes are canvas units; `anchor` is also the pivot.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gauge.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

/// The game's palette for interface elements.
namespace palette {
inline constexpr Color panel = Color::hex(0xFFF8EC);
inline constexpr Color panelEdge = Color::hex(0x5A3A22);
inline constexpr Color ink = Color::hex(0x3A2A1E);
inline constexpr Color accent = Color::hex(0xF2A03D);
inline constexpr Color accentDark = Color::hex(0xB0621A);
inline constexpr Color good = Color::hex(0x4CAF6A);
inline constexpr Color danger = Color::hex(0xD9534F);
inline constexpr Color sky = Color::hex(0x4AA3DF);
}  // namespace palette

namespace anchor {
inline constexpr Vec2 center{0.5f, 0.5f};
inline constexpr Vec2 top{0.5f, 1};
inline constexpr Vec2 bottom{0.5f, 0};
inline constexpr Vec2 left{0, 0.5f};
inline constexpr Vec2 right{1, 0.5f};
inline constexpr Vec2 topLeft{0, 1};
inline constexpr Vec2 topRight{1, 1};
inline constexpr Vec2 bottomLeft{0, 0};
inline constexpr Vec2 bottomRight{1, 0};
}  // namespace anchor

/// A root canvas object (reference layout 1280 x 1920).
GameObject& createCanvas(Engine& engine, const std::string& name, int sortingOrder = 0);
/// A picture (empty `picture` = a plain colour).
Image& createImage(GameObject& parent, const std::string& name, const std::string& picture,
                   Vec2 anchor, Vec2 position, Vec2 size);
/// A rounded panel with an outline.
Image& createPanel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                   Vec2 size, Color fill = palette::panel, float radius = 36);
/// A text label.
Text& createText(GameObject& parent, const std::string& name, const std::string& text,
                 float fontSize, Vec2 anchor, Vec2 position, Vec2 size, Color color = palette::ink);
/// A rounded button with a centred label (child "Label") and an optional icon (child "Icon").
Button& createButton(GameObject& parent, const std::string& name, const std::string& label,
                     Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick = {},
                     Color fill = palette::accent, const std::string& icon = "");
/// A gauge: a dark track with a coloured fill (child "Fill").
Gauge& createGauge(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                   Vec2 size, Color fill = palette::good, float value = 1);

}  // namespace engine::ui
