// Signs the local player in to the game-services client when its scene starts.
#pragma once

#include <functional>

#include "engine/object.h"

class GamesServiceManager : public engine::Behaviour {
 public:
  /// Initialises the client and signs in, unless the player is signed in already.
  void start() override;

  bool isSignedIn() const;
  /// Signs the local player in; `callback(success)` gets the outcome.
  void signIn(std::function<void(bool)> callback);
  void signOut();
};
