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
inline constexpr Color kPanel = Color::hex(0xFFF8EC);
inline constexpr Color kPanelEdge = Color::hex(0x5A3A22);
inline constexpr Color kInk = Color::hex(0x3A2A1E);
inline constexpr Color kAccent = Color::hex(0xF2A03D);
inline constexpr Color kAccentDark = Color::hex(0xB0621A);
inline constexpr Color kGood = Color::hex(0x4CAF6A);
inline constexpr Color kDanger = Color::hex(0xD9534F);
inline constexpr Color kSky = Color::hex(0x4AA3DF);
}  // namespace palette

namespace anchor {
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottomRight{1, 0};
}  // namespace anchor

/// A root canvas object (reference layout 1280 x 1920).
GameObject& createCanvas(Engine& engine, const std::string& name, int sortingOrder = 0);
/// A picture (empty `picture` = a plain colour).
Image& createImage(GameObject& parent, const std::string& name, const std::string& picture,
                   Vec2 anchor, Vec2 position, Vec2 size);
/// A rounded panel with an outline.
Image& createPanel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                   Vec2 size, Color fill = palette::kPanel, float radius = 36);
/// A text label.
Text& createText(GameObject& parent, const std::string& name, const std::string& text,
                 float fontSize, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color = palette::kInk);
/// A rounded button with a centred label (child "Label") and an optional icon (child "Icon").
Button& createButton(GameObject& parent, const std::string& name, const std::string& label,
                     Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick = {},
                     Color fill = palette::kAccent, const std::string& icon = "");
/// A gauge: a dark track with a coloured fill (child "Fill").
Gauge& createGauge(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                   Vec2 size, Color fill = palette::kGood, float value = 1);

}  // namespace engine::ui
