// Sound players: current clip, loop, stop, volume, one-shots on top, positions by real time,
// gains through the mixer, and the same bookkeeping without a device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/synth/render.h"
#include "engine/audio_fakes.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

using audio_test::RecordingBackend;
using audio_test::testClip;
using engine::audio::AudioSource;
using engine::audio::AudioSystem;
using engine::audio::Group;
using engine::audio::Mixer;

// The parameter says whether the fake output claims to have a device. Each test runs both ways
// with the same expectations, so clip positions, voice counts and gains may not depend on real
// output; only the delivery of samples differs.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<RecordingBackend>();
    // Ownership moves into the audio system below, so this raw pointer is taken first. It is good
    // for as long as engine_ keeps the system.
    backend_ = owned.get();
    backend_->device = GetParam();
    Mixer mixer(0.f);
    mixer.expose("SEVol", Group::Effects);
    mixer.expose("BGMVol", Group::Music);
    system_ = &engine_.addSystem(std::make_unique<AudioSystem>(std::move(owned), mixer));
    auto& o = engine_.createObject("Player");
    player_ = &o.addBehaviour<AudioSource>(Group::Music);
  }
  // Steps whole frames of 1/60 s for about `seconds` of real time.
  void run(double seconds) { engine_.stepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  // Owns the system, and through it the backend, as well as the player's object; the three
  // pointers below only observe them.
  engine::Engine engine_;
  RecordingBackend* backend_ = nullptr;
  AudioSystem* system_ = nullptr;
  AudioSource* player_ = nullptr;
};

TEST_P(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
  player_->setClip(testClip("track", 1.0));
  player_->setLoop(true);
  player_->play();
  run(2.5);
  EXPECT_TRUE(player_->isPlaying());
  // 2.5 s into a 1 s clip is two full passes and a half, so the position reads 0.5. A single start
  // is expected as well: wrapping is left to the looping voice and does not start a new one.
  EXPECT_NEAR(player_->time(), 0.5, 1e-3);
  ASSERT_EQ(backend_->started.size(), 1u);
  EXPECT_TRUE(backend_->started[0].loop);
  EXPECT_EQ(backend_->started[0].group, Group::Music);
  EXPECT_EQ(backend_->started[0].hadSamples, GetParam()) << "samples only for a device";
}

TEST_P(AudioSourceTest, NonLoopingClipEndsAndPlayRestartsIt) {
  player_->setClip(testClip("once", 0.5));
  player_->play();
  run(0.25);
  EXPECT_TRUE(player_->isPlaying());
  player_->play();
  EXPECT_EQ(player_->time(), 0.0) << "play starts from the start";
  EXPECT_EQ(backend_->stopped.size(), 1u) << "the earlier voice ends first";
  // Longer than the 0.5 s clip, counted from the restart. A finished clip reports position 0, not
  // its length.
  run(0.6);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(player_->time(), 0.0);
}

TEST_P(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsEverything) {
  player_->setClip(testClip("track", 10.0));
  player_->setLoop(true);
  player_->play();
  run(1.0);
  player_->playOneShot(testClip("coin", 0.3));
  player_->playOneShot(testClip("coin", 0.3));
  EXPECT_EQ(player_->oneShotCount(), 2);
  run(0.5);
  EXPECT_EQ(player_->oneShotCount(), 0) << "one-shots end by themselves";
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_NEAR(player_->time(), 1.5, 1e-3) << "the track went on under them";
  player_->playOneShot(testClip("coin", 0.3));
  player_->stop();
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(player_->oneShotCount(), 0);
  // The two stops are the track and the last coin. The first two coins ran out by themselves and
  // needed no stop call.
  EXPECT_EQ(backend_->stopped.size(), 2u);
}

TEST_P(AudioSourceTest, VolumeAndMixerLevelMakeEachVoicesGain) {
  player_->setClip(testClip("track", 5.0));
  // Volume is limited to 0..1: 1.7 is stored as 1 and -0.2 as 0.
  player_->setVolume(1.7f);
  EXPECT_EQ(player_->volume(), 1.f);
  player_->setVolume(-0.2f);
  EXPECT_EQ(player_->volume(), 0.f);
  player_->setVolume(0.5f);
  player_->play();
  player_->playOneShot(testClip("coin", 1.0), 0.5f);
  EXPECT_FLOAT_EQ(backend_->started[0].gain, 0.5f);
  EXPECT_FLOAT_EQ(backend_->started[1].gain, 0.25f) << "one-shot scale times player volume";
  // About -6.02 dB halves the gain. The track goes from 0.5 to 0.25 and the coin from 0.25 to
  // 0.125. The keys 1 and 2 are the fake's serials, given out from 1 in order of starting. Both
  // voices follow BGMVol because the player belongs to the music group.
  system_->mixer().setFloat("BGMVol", -6.0206f);
  run(1.0 / 60);
  EXPECT_NEAR(backend_->gains[1], 0.25f, 1e-4) << "a mixer change reaches playing voices";
  EXPECT_NEAR(backend_->gains[2], 0.125f, 1e-4);
  system_->mixer().setFloat("BGMVol", -80.f);
  // No frame is stepped before the next check, so the new gain has to reach the backend during
  // these calls. Full volume times a silent group is still 0.
  player_->setVolume(1.f);
  EXPECT_EQ(backend_->gains[1], 0.f) << "-80 dB silences the group";
  system_->mixer().setFloat("SEVol", 0.f);
  run(1.0 / 60);
  EXPECT_EQ(backend_->gains[1], 0.f) << "the effects group is another group";
}

TEST_P(AudioSourceTest, DestroyingThePlayerStopsItsSounds) {
  player_->setClip(testClip("track", 5.0));
  player_->setLoop(true);
  player_->play();
  player_->playOneShot(testClip("coin", 1.0));
  EXPECT_EQ(system_->sourceCount(), 1u);
  player_->gameObject().destroy();
  // One frame runs between destroy() and the counts. Both voices, track and coin, must have been
  // stopped by then, and the system must no longer list the player.
  run(1.0 / 60);
  EXPECT_EQ(backend_->stopped.size(), 2u);
  EXPECT_EQ(system_->sourceCount(), 0u);
}

// The name generator makes the two runs readable in test output, ending in /Device and /Silent.
INSTANTIATE_TEST_SUITE_P(Output, AudioSourceTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Device" : "Silent"; });

// The length is known from the frame count given at creation, so asking for frames or seconds
// costs no render: 0.5 s at 44100 frames a second is 22050. The shared counter goes up inside the
// render function, which shows when it really ran.
TEST(AudioClipTest, DeferredClipRendersOnceAndOnlyWhenAsked) {
  auto renders = std::make_shared<int>(0);
  auto clip = testClip("c", 0.5, renders);
  EXPECT_EQ(clip.frames(), 22050u);
  EXPECT_DOUBLE_EQ(clip.seconds(), 0.5);
  EXPECT_FALSE(clip.rendered());
  EXPECT_EQ(*renders, 0);
  EXPECT_EQ(clip.pcm()->frames(), 22050u);
  clip.pcm();
  const auto& copy = clip;
  copy.pcm();
  EXPECT_EQ(*renders, 1) << "copies share one render";
  EXPECT_TRUE(copy == clip);
  EXPECT_FALSE(engine::audio::Clip());
  EXPECT_EQ(engine::audio::Clip().pcm(), nullptr);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer that getenv
  // returned. An absent variable leaves saved_ empty, which is different from one set to an empty
  // text.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    setenv(name, value, 1);
  }
  // A variable that did not exist before is removed again, since leaving it set to an empty text
  // would be a different environment for later tests.
  ~ScopedEnv() {
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the scope; a string literal does.
  const char* name_;
  std::optional<std::string> saved_;
};

// The real output: SDL_mixer on SDL's dummy driver, and no device at all.
TEST(AudioDeviceTest, OpensTheDummyDeviceAndPlays) {
  // Set before open(), so that SDL finds the driver name when the device is opened.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto system = AudioSystem::open();
  ASSERT_TRUE(system->hasDevice()) << "SDL_AUDIODRIVER=dummy opens a device";
  // One block of samples serves both voices, which share it through the pointer.
  auto pcm = testClip("c", 0.2).pcm();
  auto& backend = system->backend();
  auto a = backend.start(pcm, Group::Music, true, 0.5f);
  auto b = backend.start(pcm, Group::Effects, false, 1.f);
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  EXPECT_NE(a.channel, b.channel);
  EXPECT_LT(a.channel, 4) << "music has channels of its own";
  EXPECT_GE(b.channel, 4);
  backend.setGain(a, 0.1f);
  backend.stop(a);
  backend.stop(engine::audio::VoiceId{a.channel, a.serial + 100});  // stale: ignored
  backend.update();
  EXPECT_FALSE(backend.start(nullptr, Group::Music, false, 1.f)) << "nothing to play";
}

TEST(AudioDeviceTest, NoDeviceRunsSilentlyWithOneLogLine) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate what getenv returned. Afterwards the pointer serves
  // only to tell whether the variable existed.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // The failure is expected, so its message is kept off stderr while the log still records it.
  // Clearing the log first makes the count below cover this open() alone.
  bool wasLogging = engine::setLogToStderr(false);
  engine::clearLog();
  auto system = AudioSystem::open();
  engine::setLogToStderr(wasLogging);
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(system->hasDevice());
  int lines = 0;
  // rfind with position 0 can match only at the start of the line, so this is a prefix test; each
  // match adds 1.
  for (const auto& l : engine::logLines()) lines += l.text.rfind("audio: no sound device", 0) == 0;
  EXPECT_EQ(lines, 1);

  engine::Engine engine;
  // The system is moved into the engine here, so the local pointer is empty from now on and the
  // returned reference takes its place.
  engine::audio::AudioSystem& installed = engine.addSystem(std::move(system));
  auto& player = engine.createObject("P").addBehaviour<AudioSource>();
  player.setClip(testClip("c", 1.0));
  player.play();
  // 30 frames are 0.5 s, half of the clip.
  engine.stepFrames(30);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_NEAR(player.time(), 0.5, 1e-3) << "positions advance by time without a device";
  EXPECT_FALSE(player.clip().rendered()) << "a silent output never renders";
  EXPECT_EQ(installed.sourceCount(), 1u);
}

}  // namespace
