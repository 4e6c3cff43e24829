// The desktop program's platform services.
#pragma once

#include <string>

#include "services/desktop/desktop_screen_capture.h"
#include "services/platform_services.h"

namespace engine {
class SqliteStore;
}

namespace services::desktop {

/// Installs the desktop services on `engine`: the advert break, the local player whose
/// reports go into `store`'s database, the review dialog, the clipboard share sheet, the
/// system's URL opener and screenshots of `frames` into `dataDir`. With a `serverUrl`
/// ("http://host:port") the games client has the online boards of that server.
PlatformServices& installDesktopServices(engine::Engine& engine, engine::SqliteStore& store,
                                         const std::string& dataDir,
                                         DesktopScreenCapture::FrameSource frames,
                                         const std::string& serverUrl = "");

}  // namespace services::desktop
