// Which scene follows a won stage: the fixed shop and boss stages, and the shop rule of the
// ordinary ones (a shop is likelier the longer the run has gone without one).
#pragma once

#include <functional>

namespace rules {

/// A shop is possible after this many stages without one, and certain after kShopAtLatest.
inline constexpr int kShopAtEarliest = 3;
inline constexpr int kShopAtLatest = 6;
/// The stage of the fixed shop before the last bosses.
inline constexpr int kFixedShopStage = 31;

struct StageStep {
  bool shop = false;
  /// The music fades out with the scene (an ordinary battle after a battle keeps it playing).
  bool fadeMusic = true;
  /// The count of stages without a shop starts again.
  bool resetShopCount = false;
};

/// The step into `stage` after `stagesSinceShop` stages without a shop (this one counted).
/// `flipCoin` is asked only when the rule needs chance, so the draws of a run replay exactly.
StageStep stepInto(int stage, int stagesSinceShop, const std::function<bool()>& flipCoin);

}  // namespace rules
