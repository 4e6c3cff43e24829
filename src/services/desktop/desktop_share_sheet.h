// The desktop share sheet: the text goes to the clipboard and a notice shows where the
// picture is, with a button that opens its folder.
#pragma once

#include <functional>

#include "engine/engine.h"
#include "services/share_sheet.h"

namespace services::desktop {

class DesktopShareSheet : public ShareSheet {
 public:
  /// Puts text on the clipboard; false when the system refused.
  using CopyText = std::function<bool(const std::string&)>;

  explicit DesktopShareSheet(engine::Engine& engine, CopyText copy = systemClipboard);
  void share(const std::string& text, const std::string& link,
             const std::string& imagePath) override;

  static bool systemClipboard(const std::string& text);

 private:
  engine::Engine& engine_;
  CopyText copy_;
  engine::ObjectRef notice_;
};

}  // namespace services::desktop
