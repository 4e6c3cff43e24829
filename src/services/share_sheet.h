// The system's share sheet.
#pragma once

#include <string>

namespace services {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  /// Offers `text`, `link` (may be empty) and the picture at `imagePath` to the player.
  virtual void share(const std::string& text, const std::string& link,
                     const std::string& imagePath) = 0;
};

}  // namespace services
