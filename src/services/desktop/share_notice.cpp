/*
 * Shows the result of a desktop share: open() turns the caller's flags into a path line, a
 * clipboard line and a folder button that is hidden for downloads. The folder is worked out once
 * from the picture's path and kept, and openFolder() later turns it into a file address for the
 * installed URL opener.
 */
#include "services/desktop/share_notice.h"

#include <filesystem>

#include "services/desktop/overlay_widgets.h"
#include "services/platform_services.h"

namespace services::desktop {

std::string fileUrl(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file://";
  // The byte must be unsigned: where char is signed, c >> 4 would be negative from 0x80 up and
  // index before the table.
  for (unsigned char c : path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

ShareNotice& ShareNotice::open(engine::Engine& engine, const std::string& imagePath,
                               bool textShared, bool copied, bool downloaded) {
  auto& root = makeOverlay(engine, "ShareNotice");
  auto& notice = root.addBehaviour<ShareNotice>();
  notice.folderPath_ = std::filesystem::path(imagePath).parent_path().string();

  auto& panel = makePanel(root, "Panel", {0, 0}, {1120, 900}, palette::kPanel);
  auto& heading = makeLabel(
      panel, "Heading", localized(engine, {"スクリーンショットを保存しました", "Screenshot saved"}),
      {0, 330}, {1000, 110}, 62);
  heading.bold = true;
  const std::string where = downloaded ? localized(engine, {"ダウンロード: ", "Downloaded: "}) +
                                             std::filesystem::path(imagePath).filename().string()
                                       : imagePath;
  notice.path_ = &makeLabel(panel, "Path", where, {0, 180}, {1000, 110}, 40, palette::kMuted);
  notice.path_->wrap = false;  // shrinks to one line rather than breaking a file name
  // Without a text the line stays empty and copied is not looked at.
  std::string clip = !textShared ? ""
                     : copied ? localized(engine, {"紹介文をクリップボードにコピーしました",
                                                   "The share text is on your clipboard"})
                              : localized(engine, {"紹介文をコピーできませんでした",
                                                   "The share text could not be copied"});
  notice.clipboard_ = &makeLabel(panel, "Clipboard", clip, {0, 20}, {1000, 100}, 44);
  notice.folder_ =
      &makeButton(panel, "OpenFolder", localized(engine, {"フォルダを開く", "Open folder"}),
                  {0, -170}, {640, 150}, palette::kCalm, [&notice] { notice.openFolder(); });
  // A download has no folder of the machine to open.
  notice.folder_->gameObject().setActive(!downloaded);
  makeButton(panel, "Close", localized(engine, {"閉じる", "Close"}), {0, -340}, {640, 130},
             palette::kAccent, [&notice] { notice.close(); });
  onBack(root, [&notice] { notice.close(); });
  return notice;
}

void ShareNotice::openFolder() { platform(engine()).urls->open(fileUrl(folderPath_)); }

}  // namespace services::desktop
