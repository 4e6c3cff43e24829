/*
 * Draws a calendar page from nested panels and texts for a date packed into one integer as
 * yyyymmdd. A red band at the top carries the month, and the day number fills the space beneath.
 * Apart from the outline width, the measures are fractions of the given size, so the page scales
 * with it.
 */
#include "screens/calendar_page.h"

#include <array>

#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

namespace calendar_page {

namespace ui = engine::ui;
using engine::Color;

std::string monthLabel(Language language, int yyyymmdd) {
  static const std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // For 20240315, dividing by 100 gives 202403, and the remainder by 100 is 3: "MAR" or "3月".
  int month = yyyymmdd / 100 % 100;
  // A month outside 1 to 12, as in a date of 0, counts as January, which keeps the table index in
  // range.
  if (month < 1 || month > 12) month = 1;
  if (language == Language::Japanese) return std::to_string(month) + "月";
  return kMonths[static_cast<size_t>(month - 1)];
}

engine::GameObject& build(engine::GameObject& parent, Language language, int yyyymmdd,
                          engine::Vec2 size) {
  ui::Image& page = ui::createPanel(parent, "CalendarPage", ui::anchor::kCenter, {0, 0}, size,
                                    Color::white(), size.x * 0.12f);
  page.raycastTarget = false;
  page.outlineColor = Color::hex(0x8A8296);
  page.outlineWidth = 3;
  // The band and the day's area share the height without overlap: at 200 high, they take 64 and
  // 136.
  const float band = size.y * 0.32f;
  ui::Image& top = ui::createPanel(page.gameObject(), "Band", ui::anchor::kTop, {0, 0},
                                   {size.x, band}, Color::hex(0xD9463E), size.x * 0.12f);
  top.raycastTarget = false;
  ui::Text& month =
      ui::createText(top.gameObject(), "Month", monthLabel(language, yyyymmdd), band * 0.7f,
                     ui::anchor::kCenter, {0, 0}, {size.x, band}, Color::white());
  month.bold = true;
  month.shrinkToFit = true;
  month.alignment = ui::TextAnchor::MiddleCenter;
  month.raycastTarget = false;
  const float rest = size.y - band;
  // The day is printed as a number, so 20240305 shows "5" without a leading zero.
  ui::Text& day =
      ui::createText(page.gameObject(), "Day", std::to_string(yyyymmdd % 100), rest * 0.78f,
                     ui::anchor::kBottom, {0, 0}, {size.x, rest}, Color::hex(0x2A2438));
  day.bold = true;
  day.shrinkToFit = true;
  day.alignment = ui::TextAnchor::MiddleCenter;
  day.raycastTarget = false;
  return page.gameObject();
}

}  // namespace calendar_page
