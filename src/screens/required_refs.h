// The one check of a screen's required scene references when it starts: each missing one is
// logged once by name, so a broken builder shows in the log instead of as a silent dead tap.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/object.h"

namespace required_refs {

/// Logs "<owner>: required reference <field> is not set" for each unset reference; true when
/// all are set.
inline bool check(const char* owner,
                  std::initializer_list<std::pair<const char*, bool>> fieldsSet) {
  bool ok = true;
  for (const auto& [field, set] : fieldsSet) {
    if (set) continue;
    engine::logError(std::string(owner) + ": required reference " + field + " is not set");
    ok = false;
  }
  return ok;
}

/// Whether every reference of `refs` is set (for arrays of tiles).
template <typename Refs>
bool allSet(const Refs& refs) {
  for (const auto& ref : refs)
    if (!ref) return false;
  return true;
}

}  // namespace required_refs
