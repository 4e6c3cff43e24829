#include "battle/hud/speed_toggle.h"

#include <algorithm>
#include <string>

#include "battle/pause_holds.h"
#include "core/game_context.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/ui/text.h"

namespace {
std::string speedLabel(int percent) {
  switch (percent) {
    case 150:
      return "1.5\u00d7";
    case 200:
      return "2\u00d7";
    default:
      return "1\u00d7";
  }
}
}  // namespace

void SpeedToggle::start() {
  speedPercent_ = Settings::load(context_.store).speedPercent;
  apply();
}

void SpeedToggle::update() {
  if (over_ || !battleOver || !battleOver()) return;
  over_ = true;
  engine().time().gameSpeed = 1;
}

// The clock belongs to the engine, so a speed left set would carry on after this object is gone.
void SpeedToggle::onDestroy() { engine().time().gameSpeed = 1; }

void SpeedToggle::cycle() {
  if (over_) return;
  const auto& speeds = Settings::kSpeedsPercent;
  const auto* at = std::find(speeds.begin(), speeds.end(), speedPercent_);
  // The last speed, or one not in the list, leads back to the first.
  speedPercent_ = (at == speeds.end() || at + 1 == speeds.end()) ? speeds.front() : *(at + 1);
  // Loaded afresh so that saving changes only the speed and keeps the other settings.
  Settings settings = Settings::load(context_.store);
  settings.speedPercent = speedPercent_;
  settings.save(context_.store);
  apply();
}

void SpeedToggle::apply() {
  engine().time().gameSpeed = static_cast<float>(speedPercent_) / 100.f;
  if (auto* text = label ? label->getBehaviour<engine::ui::Text>() : nullptr) {
    text->setText(speedLabel(speedPercent_));
  }
}

void PausedBadge::update() {
  if (!badge) return;
  auto* holds = PauseHolds::of(engine());
  // Only over the lists, inside their title band: the pause menu and a hint say so themselves,
  // and over the bare top bar the badge would hide the pause and Deck buttons.
  const bool show =
      holds && (holds->held(PauseHolds::kDeck) || holds->held(PauseHolds::kTreasures));
  if (badge->activeSelf() != show) badge->setActive(show);
}
