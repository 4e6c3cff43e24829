// The power release: what each bought step adds to a new run.
#pragma once

namespace rules {

/// Maximum HP per released life step.
inline constexpr int kReleaseMaxHpStep = 10;
/// Gold per released gold step.
inline constexpr int kReleaseGoldStep = 100;

}  // namespace rules
