// The scores of the game's music and sound effects, one function each.
#pragma once

#include "engine/audio/synth/synth.h"

namespace sound::scores {

using engine::audio::synth::Score;

// Calm scenes (tracks_calm.cpp).
Score title();
Score shop();
Score gameOver();
Score ending();
// Battles of the three areas (tracks_area.cpp).
Score stage1();
Score stage1Part2();
Score stage2();
Score stage2Part2();
Score stage3();
// Bosses and story battles (tracks_boss.cpp).
Score boss1();
Score boss2();
Score boss3();
Score bossSheep();
Score bossOrigin();
// Victory fanfares, played once (fanfares.cpp).
Score fanfare1();
Score fanfare2();

}  // namespace sound::scores
