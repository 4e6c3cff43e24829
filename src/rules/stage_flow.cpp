#include "rules/stage_flow.h"

#include "rules/modes.h"

namespace rules {

StageStep stepInto(int stage, int stagesSinceShop, const std::function<bool()>& flipCoin) {
  StageStep step;
  if (stage == kFixedShopStage) {
    step.shop = true;
  } else if (isBossStage(stage)) {
    // The story boss after the last boss starts the count again.
    step.resetShopCount = stage == 33;
  } else if (stage == 11 || stage == 21 || stage == 34) {
    // The stage after a boss reward.
    step.resetShopCount = true;
  } else {
    const bool coin = stagesSinceShop >= kShopAtEarliest ? flipCoin() : false;
    if (coin || stagesSinceShop >= kShopAtLatest) {
      step.shop = true;
      step.resetShopCount = true;
    } else {
      step.fadeMusic = false;
    }
  }
  return step;
}

}  // namespace rules
