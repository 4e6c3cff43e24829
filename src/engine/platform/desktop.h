// What the game asks of the desktop besides the window: opening an address in the system's
// browser, the clipboard, and in a browser its share sheet and downloads.
#pragma once

#include <string>

namespace engine::platform {

/// Hands `url` to the system's handler; false (with `error` set when given) when it could not.
bool openUrl(const std::string& url, std::string* error = nullptr);
/// Puts `text` on the system clipboard; false when it could not.
bool setClipboardText(const std::string& text);
/// Hands `text` and the picture at `imagePath` to the system's own share sheet where there is
/// one (a phone's browser, through the Web Share API); false where there is none.
bool shareWithSystem(const std::string& text, const std::string& imagePath);
/// Offers the file at `path` to the player as a download (a browser, whose files live in the
/// page); false where files stay in a folder of the machine.
bool offerDownload(const std::string& path);

}  // namespace engine::platform
