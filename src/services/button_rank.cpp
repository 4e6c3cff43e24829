#include "services/button_rank.h"

#include "engine/engine.h"
#include "services/platform_services.h"

void ButtonRank::OnClick() { dispTimer = 10; }

void ButtonRank::update() {
  if (dispTimer == 1) services::platform(engine()).games->showLeaderboards();
  if (dispTimer != 0) --dispTimer;
}
