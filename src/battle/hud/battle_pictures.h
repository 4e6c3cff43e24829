// The battle's own pictures, drawn here in code: the side bases under the units (a round blue
// base for the player's side, an outlined red diamond for the enemies, so the sides differ in
// shape and brightness as well as hue), the low-HP vignette and the entry marker.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/render/bitmap.h"

namespace battle_pictures {

inline const std::string kFriendBase = "battle.friendBase";
inline const std::string kFoeBase = "battle.foeBase";
inline const std::string kVignette = "battle.vignette";
inline const std::string kEntryMark = "battle.entryMark";
inline const std::string kPauseIcon = "battle.pauseIcon";
inline const std::string kTargetRing = "battle.targetRing";

/// The base colours (also the side colours of the HP bars).
inline constexpr engine::Color kFriendColor = engine::Color::hex(0x5AB8FF);
inline constexpr engine::Color kFoeColor = engine::Color::hex(0xB3261E);

engine::Bitmap friendBase(int size);
engine::Bitmap foeBase(int size);

/// Adds the pictures to the engine's picture library once (nothing without one).
void install(engine::Engine& engine);

}  // namespace battle_pictures
