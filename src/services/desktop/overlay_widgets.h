// Building blocks of the desktop services' in-game overlays: a canvas in front of every
// scene canvas whose backdrop swallows touches, panels, labels and buttons. Positions are
// canvas units from the centre of the parent.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "play/action.h"

namespace services::desktop {

/// Drawn in front of the game's own canvases.
inline constexpr int kOverlaySortingOrder = 10000;

namespace palette {
inline constexpr engine::Color kBackdrop = engine::Color::hex(0x141629, 0.88f);
inline constexpr engine::Color kPanel = engine::Color::hex(0xfff4de);
inline constexpr engine::Color kInk = engine::Color::hex(0x2a2530);
inline constexpr engine::Color kMuted = engine::Color::hex(0x7a6f66);
inline constexpr engine::Color kAccent = engine::Color::hex(0xf2793a);
inline constexpr engine::Color kCalm = engine::Color::hex(0x4f7cc4);
inline constexpr engine::Color kLight = engine::Color::white();
}  // namespace palette

/// A root object with a canvas and a full-screen backdrop; destroy it to close the overlay.
engine::GameObject& makeOverlay(engine::Engine& engine, const std::string& name,
                                engine::Color backdrop = palette::kBackdrop);
/// A rounded plain-colour rectangle.
engine::GameObject& makePanel(engine::GameObject& parent, const std::string& name,
                              engine::Vec2 position, engine::Vec2 size, engine::Color color);
engine::ui::Text& makeLabel(engine::GameObject& parent, const std::string& name,
                            const std::string& text, engine::Vec2 position, engine::Vec2 size,
                            float fontSize, engine::Color color = palette::kInk);
/// A rounded button with a centred label; `onClick` runs on each tap.
/// A tap issues play::Press with the parent's and the button's names (or `action` when given),
/// which runs `onClick` through the action layer.
engine::ui::Button& makeButton(engine::GameObject& parent, const std::string& name,
                               const std::string& label, engine::Vec2 position, engine::Vec2 size,
                               engine::Color color, std::function<void()> onClick,
                               std::optional<play::Action> action = std::nullopt);

/// Runs `fn` when the back key (Escape) is pressed while `owner` is the newest overlay: the key
/// issues `action` (play::Press "<owner>/Back" when not given), which runs `fn` while `owner`
/// is shown.
void onBack(engine::GameObject& owner, std::function<void()> fn,
            std::optional<play::Action> action = std::nullopt);

/// The (Japanese, English) element for the language of `engine`'s services.
const std::string& localized(engine::Engine& engine, const std::array<std::string, 2>& pair);

}  // namespace services::desktop
