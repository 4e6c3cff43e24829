// The one check of a behaviour's required scene references when it starts: each missing one is
// logged once by name, so a broken builder shows in the log instead of as a silent dead tap.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/log.h"

namespace engine {

/// Logs "<owner>: required reference <field> is not set" for each unset reference; true when
/// all are set.
inline bool requireRefs(const char* owner,
                        std::initializer_list<std::pair<const char*, bool>> fieldsSet) {
  bool ok = true;
  for (const auto& [field, set] : fieldsSet) {
    if (set) continue;
    engine::logError(std::string(owner) + ": required reference " + field + " is not set");
    ok = false;
  }
  return ok;
}

/// Whether a reference is set; for an array or list of them, whether it has some and every one
/// is set.
template <typename Ref>
bool isSet(const Ref& ref) {
  if constexpr (requires { ref.begin(); }) {
    if (ref.begin() == ref.end()) return false;
    for (const auto& each : ref)
      if (!each) return false;
    return true;
  } else {
    return static_cast<bool>(ref);
  }
}

}  // namespace engine
