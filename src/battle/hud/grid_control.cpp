/*
 * Maps the run's stage to one background and activates it once at start: stage 20 gives index 1,
 * stage 33 universe.
 */
#include "battle/hud/grid_control.h"

#include "core/run_state.h"

int GridControl::backgroundIndex(int stageNum) {
  if (stageNum <= 10) return 0;
  if (stageNum <= 20) return 1;
  if (stageNum <= 32) return 2;
  return 3;
}

void GridControl::start() {
  const int index = backgroundIndex(run_.stage());
  engine::ObjectRef shown = index < 3 ? tileMaps[static_cast<size_t>(index)] : universe;
  if (shown) shown->setActive(true);
}
