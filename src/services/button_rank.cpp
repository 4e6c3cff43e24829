/*
 * Counts showDelayFrames down once per update; the tenth update after a click finds 1 and opens
 * the leaderboards.
 */
#include "services/button_rank.h"

#include "engine/engine.h"
#include "services/platform_services.h"

void ButtonRank::onClick() { showDelayFrames = 10; }

void ButtonRank::update() {
  if (showDelayFrames == 1) services::platform(engine()).games->showLeaderboards();
  if (showDelayFrames != 0) --showDelayFrames;
}
