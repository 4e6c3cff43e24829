/*
 * Keeps one set of platform services per engine and supplies a set in which every service fails or
 * does nothing. platform() adds that set when the engine has none, so callers get a usable
 * reference even if install() was never called. install() fills the engine's existing slot if
 * there is one, and otherwise adds the set it was given.
 */
#include "services/platform_services.h"

#include "engine/log.h"
#include "velmora_settings.h"

namespace services {

GamesClientConfig GamesClientConfig::defaults() {
  return GamesClientConfig{std::string(settings::kGamesAppId)};
}

namespace {

class NoAds : public AdsService {
 public:
  void initialize(const std::string&) override {}
  bool isReady(const std::string&) const override { return false; }
  // The callback runs before show() returns, so a caller must have its own state ready before the
  // call. The sign-in and score callbacks below behave the same way.
  void show(const std::string&, std::function<void(ShowResult)> onResult) override {
    if (onResult) onResult(ShowResult::Failed);
  }
};

class NoGamesClient : public GamesClient {
 public:
  void initialize(const GamesClientConfig&) override {}
  void enableDebugLog() override {}
  void activate() override {}
  bool isSignedIn() const override { return false; }
  void signIn(std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void signOut() override {}
  void reportScore(std::int64_t, const std::string&, std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void showLeaderboards() override { engine::logInfo("no game-services client on this build"); }
};

// Both operations come back with `done` and `error` already set, so a routine that polls `done`
// ends at its first look instead of waiting forever. The ticket keeps its default id and is not
// valid, as `error` is set.
class RefusingReviewClient : public ReviewClient {
 public:
  std::shared_ptr<const ReviewOperation> requestReviewFlow() override {
    return std::make_shared<const ReviewOperation>(ReviewOperation{true, true, {}});
  }
  std::shared_ptr<const ReviewOperation> launchReviewFlow(ReviewTicket) override {
    return std::make_shared<const ReviewOperation>(ReviewOperation{true, true, {}});
  }
};

class NoReviewStore : public ReviewStore {
 public:
  std::unique_ptr<ReviewClient> createClient() override {
    return std::make_unique<RefusingReviewClient>();
  }
};

class NoCapture : public ScreenCapture {
 public:
  void captureScreenshot(const std::string&) override {
    engine::logWarning("no screen capture on this build");
  }
};

class NoShareSheet : public ShareSheet {
 public:
  void share(const std::string&, const std::string&, const std::string&) override {
    engine::logWarning("no share sheet on this build");
  }
};

class NoUrlOpener : public UrlOpener {
 public:
  bool open(const std::string&) override { return false; }
};

}  // namespace

std::unique_ptr<PlatformServices> PlatformServices::unavailable() {
  auto s = std::make_unique<PlatformServices>();
  s->ads = std::make_unique<NoAds>();
  s->games = std::make_unique<NoGamesClient>();
  s->review = std::make_unique<NoReviewStore>();
  s->capture = std::make_unique<NoCapture>();
  s->shareSheet = std::make_unique<NoShareSheet>();
  s->urls = std::make_unique<NoUrlOpener>();
  return s;
}

// `services` must not be null. When a set already exists, references to the PlatformServices
// object stay good, but the old services are destroyed as each pointer is replaced, so a pointer
// kept to a single service would dangle. `language` is left out of the moves on purpose: it
// belongs to the game, not to the set.
PlatformServices& install(engine::Engine& engine, std::unique_ptr<PlatformServices> services) {
  if (auto* existing = engine.getSystem<PlatformServices>()) {
    // The engine keeps its systems for its whole life: move the new set into the old slot.
    existing->ads = std::move(services->ads);
    existing->games = std::move(services->games);
    existing->review = std::move(services->review);
    existing->capture = std::move(services->capture);
    existing->shareSheet = std::move(services->shareSheet);
    existing->urls = std::move(services->urls);
    existing->dataDir = std::move(services->dataDir);
    return *existing;
  }
  return engine.addSystem(std::move(services));
}

// The reference outlasts a later install(), which refills this same object.
PlatformServices& platform(engine::Engine& engine) {
  if (auto* existing = engine.getSystem<PlatformServices>()) return *existing;
  return engine.addSystem(PlatformServices::unavailable());
}

}  // namespace services
