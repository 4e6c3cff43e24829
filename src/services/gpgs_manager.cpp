/*
 * Runs the start-up sign-in on the engine's shared games client and forwards later sign-in calls
 * to it. No state is kept here.
 */
#include "services/gpgs_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "services/platform_services.h"

void GPGSManager::start() {
  // The client is shared with GamesServiceManager, so a player signed in through that class skips
  // this start too.
  if (IsLogined()) return;
  auto& client = *services::platform(engine()).games;
  client.initialize(services::GamesClientConfig::defaults());
  client.enableDebugLog();
  client.activate();
  client.signIn([](bool success) {
    engine::logDebug(std::string("login: ") + (success ? "True" : "False"));
  });
}

bool GPGSManager::IsLogined() const { return services::platform(engine()).games->isSignedIn(); }

void GPGSManager::SignIn(std::function<void(bool)> callback) {
  services::platform(engine()).games->signIn([callback = std::move(callback)](bool success) {
    if (callback) callback(success);
  });
}

void GPGSManager::SingOut() { services::platform(engine()).games->signOut(); }
