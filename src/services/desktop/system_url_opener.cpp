/*
 * Filters addresses before they reach the system's handler. open() runs allowed() first and logs a
 * warning for either kind of failure, so callers need only the returned bool.
 */
#include "services/desktop/system_url_opener.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/platform/desktop.h"

namespace services::desktop {

bool SystemUrlOpener::allowed(const std::string& url) {
  // Control characters never belong in an address; the handler gets it as one argument.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
    return false;
  for (const char* scheme : {"https://", "http://", "file:///"}) {
    if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme))
      return true;
  }
  return false;
}

bool SystemUrlOpener::open(const std::string& url) {
  if (!allowed(url)) {
    engine::logWarning("refused to open an address with an unexpected form");
    return false;
  }
  std::string error;
  if (!engine::platform::openUrl(url, &error)) {
    engine::logWarning("the system could not open the address: " + error);
    return false;
  }
  return true;
}

}  // namespace services::desktop
