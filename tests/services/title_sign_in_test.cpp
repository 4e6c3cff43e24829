#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "scenes/scenes.h"
#include "services/platform_services.h"
#include "support/game_fixture.h"

namespace {

class TitleSignInTest : public testing_support::GameFixture {};

// The title holds the sign-in; the desktop-less engine answers "not signed in" and the
// attempt is logged once, not repeated on every frame.
TEST_F(TitleSignInTest, TheTitleStartsTheSignInOnce) {
  engine::Engine e;
  scenes::registerAll(e, context());
  e.loadSceneNow(scene_names::kTitleScene);
  e.stepFrames(3);
  int logins = 0;
  for (const auto& line : engine::logLines()) logins += line.text.rfind("login: ", 0) == 0;
  EXPECT_EQ(logins, 1);
}

// The services' own screens speak the game's language: registering the scenes sets it, and a
// set of services installed later keeps it.
TEST_F(TitleSignInTest, TheServicesSpeakTheContextsLanguage) {
  engine::Engine e;
  context().language = Language::Japanese;
  scenes::registerAll(e, context());
  EXPECT_EQ(services::platform(e).language, Language::Japanese);
  services::install(e, services::PlatformServices::unavailable());
  EXPECT_EQ(services::platform(e).language, Language::Japanese);
}

}  // namespace
