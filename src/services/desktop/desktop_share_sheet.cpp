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
  // A phone's browser has a share sheet of its own, which shows the picture and the text.
  if (engine::platform::shareWithSystem(message, imagePath)) return;
  // An empty message leaves the player's clipboard alone.
  bool copied = !message.empty() && copy_(message);
  // In a browser the picture lives in the page: it goes to the player as a download.
  const bool downloaded = engine::platform::offerDownload(imagePath);
  if (auto* old = notice_.get()) old->destroy();
  notice_ =
      ShareNotice::open(engine_, imagePath, !message.empty(), copied, downloaded).gameObject();
}

}  // namespace services::desktop
