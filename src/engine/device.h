// What the game asks of the device: its language and the local date.
#pragma once

#include <string>

namespace engine::device {

/// The device language as a lower-case code ("ja", "en", "fr" …): the override when set,
/// else the OS locale.
std::string language();
/// Overrides the device language ("" clears the override): `--lang` and tests.
void setLanguageOverride(const std::string& code);
/// True when the device language is Japanese.
bool isJapanese();

/// Today's local date as year*10000 + month*100 + day (the override when set).
int localDate();
/// Overrides the local date (0 clears it): tests and `--date`.
void setDateOverride(int yyyymmdd);

}  // namespace engine::device
