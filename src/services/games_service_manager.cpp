#include "services/games_service_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "services/platform_services.h"

void GamesServiceManager::start() {
  auto& client = *services::platform(engine()).games;
  // The title is the one place that asks: never during a run, whose log would keep the answer.
  client.askFirstTimeQuestions();
  if (isSignedIn()) return;
  client.initialize(services::GamesClientConfig::defaults());
  client.enableDebugLog();
  client.activate();
  client.signIn([](bool success) {
    engine::logDebug(std::string("login: ") + (success ? "True" : "False"));
  });
}

bool GamesServiceManager::isSignedIn() const {
  return services::platform(engine()).games->isSignedIn();
}

void GamesServiceManager::signIn(std::function<void(bool)> callback) {
  services::platform(engine()).games->signIn([callback = std::move(callback)](bool success) {
    if (callback) callback(success);
  });
}

void GamesServiceManager::signOut() { services::platform(engine()).games->signOut(); }
