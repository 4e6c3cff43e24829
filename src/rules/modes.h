// The four modes of a run and what each means. Stored in the profile by number.
#pragma once

enum class Mode : int { Normal = 0, Hard = 1, NormalNoPower = 2, HardNoPower = 3 };

namespace rules {

/// Hard and Hard without power: less HP at the start, a stage more, less clear gold, double score.
inline bool isHardMode(Mode mode) { return mode == Mode::Hard || mode == Mode::HardNoPower; }
/// The two modes without the power release (they open with the ruby shop).
inline bool isWithoutRelease(Mode mode) {
  return mode == Mode::NormalNoPower || mode == Mode::HardNoPower;
}

/// The bosses' stages: the three summoners, the last boss and the story boss.
inline bool isBossStage(int stage) {
  return stage == 10 || stage == 20 || stage == 30 || stage == 32 || stage == 33;
}
/// The last stage of a run of `mode` (the hard modes have the story boss's stage more).
inline bool isLastStage(Mode mode, int stage) { return stage == (isHardMode(mode) ? 33 : 32); }
/// The stage a cleared run of `mode` stands at.
inline bool isGameClear(Mode mode, int stage) { return stage == (isHardMode(mode) ? 34 : 33); }

}  // namespace rules
