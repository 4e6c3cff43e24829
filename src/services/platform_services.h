// The platform services of one running game, reached through its Engine.
//
// The program installs the desktop implementations at start-up and tests install scripted
// fakes. An Engine without any gets the unavailable set: adverts fail, sign-in fails, the
// store refuses reviews, nothing is captured, shared or opened.
#pragma once

#include <memory>
#include <string>

#include "core/language.h"
#include "engine/engine.h"
#include "services/ads_service.h"
#include "services/games_client.h"
#include "services/review_store.h"
#include "services/screen_capture.h"
#include "services/share_sheet.h"
#include "services/url_opener.h"

namespace services {

class PlatformServices : public engine::System {
 public:
  std::unique_ptr<AdsService> ads;
  std::unique_ptr<GamesClient> games;
  std::unique_ptr<ReviewStore> review;
  std::unique_ptr<ScreenCapture> capture;
  std::unique_ptr<ShareSheet> shareSheet;
  std::unique_ptr<UrlOpener> urls;
  /// The app's persistent data folder (no trailing '/'); empty when there is none.
  std::string dataDir;
  /// The language the services' own screens speak: the game's (scenes::registerAll sets it).
  /// Installing another set keeps it.
  Language language = Language::English;

  /// Hands the games client the answers that came in since the last frame.
  void beforeUpdate(engine::Engine&) override {
    if (games) games->poll();
  }
  /// Lets the screen capture finish the frame's screenshots.
  void afterUpdate(engine::Engine&) override {
    if (capture) capture->endOfFrame();
  }

  /// A set where every service is unavailable.
  static std::unique_ptr<PlatformServices> unavailable();
};

/// The services of `engine`, installing the unavailable set when none were installed.
PlatformServices& platform(engine::Engine& engine);
/// Installs `services` on `engine` (replacing an earlier set); returns the installed set.
PlatformServices& install(engine::Engine& engine, std::unique_ptr<PlatformServices> services);

}  // namespace services
