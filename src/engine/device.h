// What the game asks of the device: its language and the local date. Each engine keeps its own
// overrides (`--lang`, `--date`, tests), so two games in one process never share them.
#pragma once

#include <string>

namespace engine {

class Device {
 public:
  /// The device language as a lower-case code ("ja", "en", "fr" …): the override when set,
  /// else the OS locale.
  std::string language() const;
  /// Overrides the device language ("" clears the override).
  void setLanguageOverride(const std::string& code);
  /// True when the device language is Japanese.
  bool isJapanese() const { return language() == "ja"; }

  /// Today's local date as year*10000 + month*100 + day (the override when set).
  int localDate() const;
  /// Overrides the local date (0 clears it).
  void setDateOverride(int yyyymmdd) { dateOverride_ = yyyymmdd; }

 private:
  std::string languageOverride_;
  int dateOverride_ = 0;
};

namespace device {
/// The OS locale's language, as Device::language gives it without an override.
std::string systemLanguage();
/// Today's local date of the system clock.
int systemDate();
}  // namespace device

}  // namespace engine
