// The desktop share sheet's notice: where the picture was saved, whether the text was copied,
// and a button that opens the picture's folder.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace services::desktop {

class ShareNotice : public engine::Behaviour {
 public:
  /// `copied`: the share text is on the clipboard; `textShared`: there was a text at all;
  /// `downloaded`: the picture went to the player as a download (a browser), not to a folder.
  static ShareNotice& open(engine::Engine& engine, const std::string& imagePath, bool textShared,
                           bool copied, bool downloaded = false);

  /// Opens the folder that holds the picture.
  void openFolder();
  void close() { gameObject().destroy(); }
  const engine::ui::Text& pathText() const { return *path_; }
  const engine::ui::Text& clipboardText() const { return *clipboard_; }
  engine::ui::Button& folderButton() const { return *folder_; }

 private:
  std::string folderPath_;
  engine::ui::Text* path_ = nullptr;
  engine::ui::Text* clipboard_ = nullptr;
  engine::ui::Button* folder_ = nullptr;
};

/// A file:// address for a local path, every byte outside the unreserved set escaped.
std::string fileUrl(const std::string& path);

}  // namespace services::desktop
