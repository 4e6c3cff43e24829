// Opening an outside address in the system's browser or store app.
#pragma once

#include <string>

namespace services {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// Opens `url`; false when the system refused it.
  virtual bool open(const std::string& url) = 0;
};

}  // namespace services
