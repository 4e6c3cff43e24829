// The check a behaviour makes once when it starts for the scene references it cannot work
// without: one log line names each missing field.
#pragma once

#include <string>

#include "engine/log.h"

namespace battle {
/// True when `present`; otherwise logs "<owner>: required reference <field> is not set".
inline bool requireRef(const char* owner, const char* field, bool present) {
  if (!present) {
    engine::logError(std::string(owner) + ": required reference " + field + " is not set");
  }
  return present;
}
}  // namespace battle
