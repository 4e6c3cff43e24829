// The battle's own pictures, drawn here in code: the side bases under the units (a round blue
// base for the player's side, an outlined red diamond for the enemies, so the sides differ in
// shape and brightness as well as hue), the side rims and badges on the units, the low-HP
// vignette and the entry marker.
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
/// The badges at a unit's feet: an arrow head in its side's colour, pointing the way its side
/// advances (up for the player's, down for the enemies').
inline const std::string kFriendBadge = "battle.friendBadge";
inline const std::string kFoeBadge = "battle.foeBadge";

/// The base colours.
inline constexpr engine::Color kFriendColor = engine::Color::hex(0x5AB8FF);
inline constexpr engine::Color kFoeColor = engine::Color::hex(0xB3261E);
/// The side colours on the units themselves (their rims, HP bars, hit flashes and damage
/// numbers): a light blue and an orange-red, apart in brightness and on the blue-yellow axis
/// that red-green colour blindness keeps.
inline constexpr engine::Color kFriendSide = engine::Color::hex(0x4FC3F7);
inline constexpr engine::Color kFoeSide = engine::Color::hex(0xFF6A3D);

/// Rim pictures are this many of the source picture's pixels wider on every side.
inline constexpr int kRimPixels = 9;

/// A white rim hugging the drawn pixels of `picture`: its shape grown by `kRimPixels` on every
/// side, on a bitmap that much larger than the picture.
engine::Bitmap rimOf(const engine::Bitmap& picture);
/// The name of the rim picture of `picture`, added to the engine's library the first time it
/// is asked for (drawn the first time it is shown); empty without a library or that picture.
std::string rimPicture(engine::Engine& engine, const std::string& picture);
/// How much larger than its picture a rim is drawn: (w + 2 rim) / w and (h + 2 rim) / h.
engine::Vec2 rimScale(const engine::Engine& engine, const std::string& picture);

engine::Bitmap friendBase(int size);
engine::Bitmap foeBase(int size);

/// Adds the pictures to the engine's picture library once (nothing without one).
void install(engine::Engine& engine);

}  // namespace battle_pictures
