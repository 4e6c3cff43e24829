// Opens addresses with the system's handler (the browser, the file manager).
#pragma once

#include "services/url_opener.h"

namespace services::desktop {

class SystemUrlOpener : public UrlOpener {
 public:
  /// Only https, http and file addresses are handed on; anything else is refused.
  bool open(const std::string& url) override;
  static bool allowed(const std::string& url);
};

}  // namespace services::desktop
