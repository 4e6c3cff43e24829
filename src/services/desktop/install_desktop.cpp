/*
 * Gathers the desktop program's services into one set and installs it as the last step. The server
 * address decides which games client goes in: one that keeps scores in the local database, or one
 * that reaches a server through a transport chosen for the platform. Some services keep a
 * reference to the engine, so it must outlive them.
 */
#include "services/desktop/install_desktop.h"

#include "engine/store.h"
#include "services/desktop/desktop_ads.h"
#include "services/desktop/desktop_review_store.h"
#include "services/desktop/desktop_share_sheet.h"
#include "services/desktop/local_games_client.h"
#include "services/desktop/system_url_opener.h"
#include "services/online/fetch_transport.h"
#include "services/online/online_client.h"
#include "services/online/threaded_transport.h"
#include "velmora_settings.h"

namespace services::desktop {

PlatformServices& installDesktopServices(engine::Engine& engine, engine::SqliteStore& store,
                                         const std::string& dataDir,
                                         DesktopScreenCapture::FrameSource frames,
                                         const std::string& serverUrl) {
  auto set = std::make_unique<PlatformServices>();
  set->ads = std::make_unique<DesktopAds>(engine, settings::kDesktopAds);
  if (serverUrl.empty()) {
    // The client's score table keeps a reference to this database, so the store must outlive the
    // installed services.
    set->games =
        std::make_unique<LocalGamesClient>(engine, store.database(), settings::kDesktopSignIn);
  } else {
#ifdef __EMSCRIPTEN__
    // Both branches declare the same name, so the construction below serves either platform; the
    // client then owns the transport.
    auto transport = std::make_unique<online::FetchTransport>(serverUrl);
#else
    auto transport = std::make_unique<online::ThreadedTransport>(serverUrl);
#endif
    set->games = std::make_unique<online::OnlineGamesClient>(
        engine, store, store.database(), serverUrl, std::move(transport), settings::kDesktopSignIn);
  }
  // The desktop build stands in for the Android one, so it rates on the Android store.
  set->review =
      std::make_unique<DesktopReviewStore>(engine, std::string(settings::kStoreUrlAndroid));
  set->capture = std::make_unique<DesktopScreenCapture>(dataDir, std::move(frames));
  set->shareSheet = std::make_unique<DesktopShareSheet>(engine);
  set->urls = std::make_unique<SystemUrlOpener>();
  set->dataDir = dataDir;
  // Ownership of the set leaves here, so every field has to be filled before this line.
  return install(engine, std::move(set));
}

}  // namespace services::desktop
