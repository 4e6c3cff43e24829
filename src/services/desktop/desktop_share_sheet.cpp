#include "services/desktop/desktop_share_sheet.h"

#include "engine/platform/desktop.h"
#include "services/desktop/share_notice.h"

namespace services::desktop {

DesktopShareSheet::DesktopShareSheet(engine::Engine& engine, CopyText copy)
    : engine_(engine), copy_(std::move(copy)) {}

bool DesktopShareSheet::systemClipboard(const std::string& text) {
  return engine::platform::setClipboardText(text);
}

void DesktopShareSheet::share(const std::string& text, const std::string& link,
                              const std::string& imagePath) {
  std::string message = text;
  if (!link.empty()) message += (message.empty() ? "" : "\n") + link;
  // An empty message leaves the player's clipboard alone.
  bool copied = !message.empty() && copy_(message);
  if (auto* old = notice_.get()) old->destroy();
  notice_ = ShareNotice::open(engine_, imagePath, !message.empty(), copied).gameObject();
}

}  // namespace services::desktop
