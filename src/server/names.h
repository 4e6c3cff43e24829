// Display names as the boards show them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// The name trimmed of spaces at both ends, or nullopt with the reason in `error`: not UTF-8,
/// a control, format (zero-width, bidirectional) or other invisible character inside, or not
/// 1 to 16 characters long once trimmed.
std::optional<std::string> cleanName(std::string_view raw, std::string* error);

}  // namespace server
