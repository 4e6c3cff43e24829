#include "presentation/localize_active.h"

#include "engine/device.h"

void localizeActive::start() {
  if (engine::device::isJapanese() != enableOnJp) gameObject().setActive(false);
}
