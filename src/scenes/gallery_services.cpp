/*
 * Lays out a grid of buttons that try out the platform services and returns the height the section
 * takes. The service behaviours sit together on one holder object under the content, and the
 * button actions keep references to them, so the holder has to live as long as the buttons.
 * Advert, sign-in and run report write what happened to a shared status line below the grid; the
 * other actions only call their service.
 */
#include "scenes/gallery_services.h"

#include <array>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "services/ads_controller.h"
#include "services/button_rank.h"
#include "services/button_share.h"
#include "services/games_service_manager.h"
#include "services/leaderboard_report.h"
#include "services/outside_links.h"
#include "services/review_manager.h"

namespace ui = engine::ui;

namespace scenes::gallery {

float servicesSection(engine::GameObject& content, float width) {
  auto& holder = content.engine().createObject("ServiceButtons", &content);
  auto& ads = holder.addBehaviour<AdsController>();
  ads.adInit();
  auto& gamesService = holder.addBehaviour<GamesServiceManager>();
  auto& rank = holder.addBehaviour<ButtonRank>();
  auto& share = holder.addBehaviour<ButtonShare>();
  auto& twitter = holder.addBehaviour<ButtonTwitter>();
  auto& pr = holder.addBehaviour<ButtonDeveloperPage>();

  const float rowHeight = 130;
  // The text starts 10 below two rows of buttons, at y = -2 * 130 - 10 = -270.
  engine::Ref<ui::Text> status(&ui::createText(
      content, "ServiceStatus", "Tap a button to try its service.", 30, ui::anchor::kTopLeft,
      {0, -2 * rowHeight - 10}, {width, 60}, ui::palette::kPanel));
  status->alignment = ui::TextAnchor::MiddleLeft;
  // The text is tested on each call because a service may answer after the section is gone.
  auto say = [status](const std::string& line) {
    if (status) status->setText(line);
  };

  engine::Engine& engine = content.engine();
  const std::array<std::pair<const char*, std::function<void()>>, 8> buttons{{
      {"Advert",
       [&ads, say] {
         say("advert on screen…");
         ads.showAds([say] { say("advert watched: reward granted"); });
       }},
      {"Sign in",
       [&gamesService, say] {
         gamesService.signIn([say](bool ok) { say(ok ? "signed in" : "sign-in failed"); });
       }},
      {"Report run",
       [&engine, say] {
         services::reportRunResult(engine, SaveData::Mode::Normal, 12, 575, 4);
         say("reported stage 12, score 575, play count 4 (Normal)");
       }},
      {"Leaderboards", [&rank] { rank.onClick(); }},
      {"Review", [&engine] { ReviewManager::instance(engine)->requestReview(); }},
      {"Share", [&share] { share.onClick(); }},
      {"Social page", [&twitter] { twitter.onClick(); }},
      {"Developer page", [&pr] { pr.onClick(); }},
  }};
  const int columns = 4;
  const float gap = 16;
  // Three gaps separate four columns: a width of 1000 gives (1000 - 48) / 4 = 238 per button.
  const float buttonWidth = (width - gap * (columns - 1)) / columns;
  for (size_t i = 0; i < buttons.size(); ++i) {
    float x = static_cast<float>(i % columns) * (buttonWidth + gap);
    // The division is done on whole numbers before the cast, so i = 5 lands in row 1 at y = -130,
    // column 1.
    float y = -static_cast<float>(i / columns) * rowHeight;
    auto& button =
        ui::createButton(content, buttons[i].first, buttons[i].first, ui::anchor::kTopLeft, {x, y},
                         {buttonWidth, rowHeight - gap}, buttons[i].second);
    button.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
  }
  // Two rows take 260 and the status line ends at 330, which leaves 10 spare. A ninth button would
  // start a third row, and both this sum and the status line's place would have to follow.
  return 2 * rowHeight + 80;
}

}  // namespace scenes::gallery
