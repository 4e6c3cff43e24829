// The game's clip library: every track and effect exists under the name its callers use,
// renders non-silent and unclipped, and has the right length and loop behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/synth/render.h"
#include "presentation/audio/clip_library.h"

namespace {

using sound::ClipKind;
using sound::ClipLibrary;

TEST(ClipLibraryTest, HasEveryClipTheGameAsksFor) {
  const ClipLibrary lib;
  // The music object's tracks, then the effects the battle, screens and dialogue play.
  for (const char* name :
       {"titleBgm",      "stage1Bgm",  "stage1BgmPart2",  "stage2Bgm",      "stage2BgmPart2",
        "stage3Bgm",     "boss1Bgm",   "boss2Bgm",        "boss3Bgm",       "bossSheepBgm",
        "bossOriginBgm", "shopBgm",    "gameOverBgm",     "endingBgm",      "fanfare1",
        "fanfare2",      "stairs",     "selectablePanel", "enemy_appear",   "treasure_get",
        "melee_hit",     "death",      "electric_charge", "electric_burst", "life_up",
        "hero_defeat",   "card_place", "magic_land",      "bullet_hit",     "typing",
        "buy",           "upgrade",    "delete",          "ruby_get"}) {
    EXPECT_TRUE(lib.has(name)) << name;
    EXPECT_EQ(lib.get(name).name(), name);
  }
  std::set<std::string> names;
  // insert() reports false for a name already in the set, so two clips sharing a name fail here.
  for (const auto& info : lib.all()) EXPECT_TRUE(names.insert(info.name).second) << info.name;
  // The two lookups treat an unknown name differently: get() returns an empty clip that tests
  // false, while score() throws.
  EXPECT_FALSE(lib.get("no_such_clip"));
  EXPECT_THROW(lib.score("no_such_clip"), std::out_of_range);
}

TEST(ClipLibraryTest, TheBattlesSoundsAreMadeBehindTheGameOnceEach) {
  ClipLibrary lib;
  const auto names = lib.battleClips();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), "stage1Bgm");
  EXPECT_NE(std::find(names.begin(), names.end(), "melee_hit"), names.end());
  const std::vector<std::string> wanted = {"melee_hit", "card_place", "death"};
  // The clips must not be rendered yet, or the wait below would prove nothing about the work done
  // behind the game.
  for (const auto& name : wanted) ASSERT_FALSE(lib.get(name).rendered()) << name;
  lib.prepareBehind(wanted);
  // A player asking meanwhile gets the same samples, made once.
  const auto played = lib.get("card_place").pcm();
  for (const auto& name : wanted) {
    // The wait is up to 2000 rounds of 5 ms, about 10 s for each clip, and ends as soon as the
    // clip is ready.
    for (int i = 0; i < 2000 && !lib.get(name).rendered(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(lib.get(name).rendered()) << name << ": made with nothing playing it";
  }
  // These are shared pointers, so equality means the same buffer and not merely equal samples. A
  // second render would give another address.
  EXPECT_EQ(lib.get("card_place").pcm(), played);
}

TEST(ClipTest, TwoThreadsAskingForOneClipRenderItOnce) {
  // The counter is atomic because the render may run on either thread.
  std::atomic<int> renders{0};
  const auto clip = engine::audio::Clip::deferred("slow", 64, [&] {
    ++renders;
    // The pause keeps the first render going long enough for the other thread to ask in the middle
    // of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine::audio::PcmData pcm;
    pcm.samples.assign(128, 7);
    return pcm;
  });
  std::shared_ptr<const engine::audio::PcmData> other;
  std::thread helper([&] { other = clip.pcm(); });
  const auto mine = clip.pcm();
  // The join comes before other is read, since the helper thread writes it.
  helper.join();
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(mine, other);
  // The clip was announced with 64 frames and holds 128 samples, two for each frame.
  EXPECT_EQ(mine->samples.size(), 128u);
}

struct Levels {
  double peak = 0, rms = 0, dc = 0;
};

// Scales 16-bit samples by 32768, so full scale is 1, and goes over the samples of all channels
// together. The mean is the DC offset and the root of the mean square is the loudness. The data
// must not be empty, since both divide by the number of samples.
Levels levelsOf(const engine::audio::PcmData& pcm) {
  Levels l;
  double sum = 0, squares = 0;
  for (auto v : pcm.samples) {
    const double x = v / 32768.0;
    l.peak = std::max(l.peak, std::abs(x));
    sum += x;
    squares += x * x;
  }
  const double n = static_cast<double>(pcm.samples.size());
  l.rms = std::sqrt(squares / n);
  l.dc = sum / n;
  return l;
}

class EveryClipTest : public ::testing::TestWithParam<sound::ClipInfo> {};

TEST_P(EveryClipTest, RendersAudiblyUnclippedAndOfTheRightLength) {
  const auto& info = GetParam();
  const ClipLibrary lib;
  const auto score = lib.score(info.name);
  const auto clip = lib.get(info.name);
  const auto pcm = clip.pcm();
  ASSERT_TRUE(pcm);
  // The length is known before anything is rendered, so the clip's own count, the rendered data
  // and the count worked out from the score all have to agree.
  EXPECT_EQ(pcm->frames(), clip.frames()) << "the promised length is the rendered one";
  EXPECT_EQ(pcm->frames(), engine::audio::synth::renderedFrames(score));

  const Levels l = levelsOf(*pcm);
  // The peak is turned into decibels for the comparison: a peak of 0.5 is about -6 dB. The next
  // check limits the score to -3 dB, a peak of about 0.71.
  EXPECT_NEAR(20 * std::log10(l.peak), score.peakDb, 0.1) << "peaks at its level, never clipping";
  EXPECT_LE(score.peakDb, -3.f);
  // An average level at most 26 dB under the peak means at least about a twentieth of it.
  EXPECT_GT(20 * std::log10(l.rms), score.peakDb - 26) << "clearly audible, not a lone blip";
  EXPECT_LT(std::abs(l.dc), 2e-3) << "no DC offset";

  switch (info.kind) {
    case ClipKind::Track:
      EXPECT_TRUE(score.loop);
      EXPECT_GE(pcm->seconds(), 20.0);
      EXPECT_LE(pcm->seconds(), 60.0);
      break;
    case ClipKind::Fanfare:
      EXPECT_FALSE(score.loop) << "fanfares play once";
      EXPECT_GE(pcm->seconds(), 3.0);
      EXPECT_LE(pcm->seconds(), 15.0);
      break;
    case ClipKind::Effect:
      EXPECT_FALSE(score.loop);
      EXPECT_LE(pcm->seconds(), 3.0) << "effects stay short";
      break;
  }
  // Looping tracks are left out, because their end runs on into their start and need not be
  // silent.
  if (!score.loop) {
    // A one-shot starts without a click and ends in silence.
    EXPECT_LT(std::abs(pcm->samples[0]), 1500);
    EXPECT_EQ(pcm->samples.back(), 0);
  }
}

// ValuesIn copies the list, so the temporary library may go. Each clip's name becomes part of a
// test name, so it has to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Library, EveryClipTest, ::testing::ValuesIn(ClipLibrary().all()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
