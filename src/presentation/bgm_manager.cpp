#include "presentation/bgm_manager.h"

#include <algorithm>

#include "core/delay_method.h"
#include "engine/engine.h"

void BGMManager::start() {
  if (BGMManager* earlier = Instance.get(); earlier && earlier != this) {
    if (!isChangeBgm) {
      gameObject().destroy();
      return;
    }
    isChangeBgm = false;
    earlier->gameObject().destroy();
  }
  Instance = this;
  gameObject().setKeepAlive(true);
  volume_ = 1;
}

void BGMManager::fadeOutBgm() {
  isChangeBgm = true;
  volumeDownStep(volume_ / 10);
}

void BGMManager::volumeDownStep(float step) {
  if (volume_ <= 0) return;
  volume_ = std::clamp(volume_ - step, 0.f, 1.f);
  DelayMethod::delay(*this, 0.1f, [this, step] { volumeDownStep(step); });
}
