// A calendar page drawn from today's date: the emoji font's calendar is a picture of one fixed
// day, which reads as a wrong date on a button about the days you played.
#pragma once

#include <string>

#include "core/language.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace calendar_page {

/// The month's label on the page: "JAN" … "DEC", or "1月" … "12月".
std::string monthLabel(Language language, int yyyymmdd);
/// A page of `size` (reference pixels) centred in `parent`, showing the month and the day of
/// `yyyymmdd` (the engine's device date, so `--date` shows its own day). Takes no taps.
engine::GameObject& build(engine::GameObject& parent, Language language, int yyyymmdd,
                          engine::Vec2 size);

}  // namespace calendar_page
