// The scene references a behaviour cannot work without are checked once, when it starts, with
// one log line naming each missing field, instead of silent guards at every use.
#pragma once

#include <string>
#include <string_view>

#include "engine/log.h"

namespace presentation {

/// Logs "<owner>: required reference <field> is not set" when `isSet` is false; returns `isSet`.
inline bool requireRef(std::string_view owner, std::string_view field, bool isSet) {
  if (!isSet) {
    engine::logError(std::string(owner) + ": required reference " + std::string(field) +
                     " is not set");
  }
  return isSet;
}

}  // namespace presentation
