// What the game asks of the desktop besides the window: opening an address in the system's
// browser and the clipboard.
#pragma once

#include <string>

namespace engine::platform {

/// Hands `url` to the system's handler; false (with `error` set when given) when it could not.
bool openUrl(const std::string& url, std::string* error = nullptr);
/// Puts `text` on the system clipboard; false when it could not.
bool setClipboardText(const std::string& text);

}  // namespace engine::platform
