// The mixer's exposed decibel parameters and their linear gains.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/mixer.h"

namespace {

using engine::audio::Group;
using engine::audio::Mixer;

// Both groups start at -5 dB and each name controls one group. Every test builds its own mixer
// here, so levels set in one cannot reach another.
Mixer exposedMixer() {
  Mixer m(-5.f);
  m.expose("BGMVol", Group::Music);
  m.expose("SEVol", Group::Effects);
  return m;
}

TEST(AudioMixerTest, ParametersSetAndReadTheirOwnGroup) {
  Mixer m = exposedMixer();
  float db = 0;
  ASSERT_TRUE(m.getFloat("BGMVol", db));
  EXPECT_FLOAT_EQ(db, -5.f) << "both groups start at the level given";
  EXPECT_TRUE(m.setFloat("BGMVol", -80.f));
  EXPECT_FLOAT_EQ(m.levelDb(Group::Music), -80.f);
  EXPECT_FLOAT_EQ(m.levelDb(Group::Effects), -5.f) << "the other group is untouched";
  EXPECT_EQ(m.gain(Group::Music), 0.f) << "-80 dB is silence";
  ASSERT_TRUE(m.getFloat("SEVol", db));
  EXPECT_FLOAT_EQ(db, -5.f);
}

TEST(AudioMixerTest, UnknownNamesAndBadValuesChangeNothing) {
  Mixer m = exposedMixer();
  float db = 123;
  EXPECT_FALSE(m.setFloat("MasterVol", -20.f));
  EXPECT_FALSE(m.getFloat("MasterVol", db));
  // A failed read leaves the output as it was, so the caller's 123 survives.
  EXPECT_FLOAT_EQ(db, 123.f);
  EXPECT_FALSE(m.setFloat("SEVol", std::nanf("")));
  EXPECT_FLOAT_EQ(m.levelDb(Group::Effects), -5.f);
  // Out-of-range numbers are pulled to the nearest limit, whereas the NaN above is refused and
  // leaves the level at -5.
  m.setFloat("SEVol", -300.f);
  EXPECT_FLOAT_EQ(m.levelDb(Group::Effects), Mixer::kSilentDb) << "clamped to silence";
  m.setFloat("SEVol", 90.f);
  EXPECT_FLOAT_EQ(m.levelDb(Group::Effects), Mixer::kMaxDb);
}

TEST(AudioMixerTest, DecibelsToGain) {
  struct Case {
    float db, gain;
  };
  // Gain is 10^(dB/20), so -20 gives 0.1 and 6.0206 gives about 2. From -80 down the expected gain
  // is 0, not the 0.0001 the formula would give.
  for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-5, 0.5623f},
                 Case{-79.9f, 1.0116e-4f}, Case{-80, 0}, Case{-100, 0}, Case{6.0206f, 2}}) {
    // The tolerance is 1e-4 up to a gain of 1 and grows with larger gains: 2e-4 at gain 2.
    EXPECT_NEAR(Mixer::dbToGain(c.db), c.gain, 1e-4 * std::max(1.f, c.gain)) << c.db << " dB";
  }
}

}  // namespace
