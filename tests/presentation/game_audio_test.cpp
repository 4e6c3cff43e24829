// The game's audio set-up: the exposed mixer parameters, their starting level, and one
// system per engine.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "presentation/audio/game_audio.h"

namespace {

TEST(GameAudioTest, SilentSystemWithBothParametersAtTheUnmutedLevel) {
  // The earlier setting is kept and put back after the install. Clearing the log first means the
  // message checked below can only come from this engine's set-up.
  bool wasLogging = engine::setLogToStderr(false);
  engine::clearLog();
  engine::Engine engine;
  auto& sys = sound::installAudio(engine, false);
  engine::setLogToStderr(wasLogging);
  EXPECT_FALSE(sys.hasDevice());
  EXPECT_TRUE(engine::logContains("audio: no sound device in this run; playing silently"));
  for (const auto& name : {sound::kAudioMixerBgmTag, sound::kAudioMixerSeTag}) {
    float db = 0;
    ASSERT_TRUE(sys.mixer().getFloat(name, db)) << name;
    EXPECT_EQ(db, sound::kUnmutedDb) << name;
  }
  // This call passes true where the first passed false, yet must return the same object: the first
  // install decides, and later arguments change nothing.
  EXPECT_EQ(&sound::installAudio(engine, true), &sys) << "an installed system is kept";
  EXPECT_EQ(&sound::audioOf(engine), &sys);
}

TEST(GameAudioTest, FirstUseInstallsTheGamesMixer) {
  engine::Engine engine;
  // No installAudio call comes before this, so audioOf itself has to create the system and
  // register it with the engine.
  auto& sys = sound::audioOf(engine);
  float db = 0;
  EXPECT_TRUE(sys.mixer().getFloat(sound::kAudioMixerSeTag, db));
  EXPECT_EQ(engine.getSystem<engine::audio::AudioSystem>(), &sys);
}

}  // namespace
