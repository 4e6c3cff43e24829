/*
 * Shows a timed slide show over the screen as an advert and reports how it ended. open() builds
 * the widgets and keeps pointers to those that change; update() moves the clocks and refresh()
 * redraws from them. The button, Escape and destruction all end in deliver(), and a filled
 * onResult_ means that no result has been reported yet.
 */
#include "services/desktop/ad_break.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "play/action.h"
#include "services/desktop/overlay_widgets.h"

namespace services::desktop {

namespace {

using Pair = std::array<std::string, 2>;

struct Slide {
  const char* picture;
  Pair text;
};

// The size must match the number of entries: a missing one would still compile and leave a slide
// with a null picture.
const std::array<Slide, 4> kSlides{{
    {"card.Dog1",
     {"カードを引いて、\n仲間を戦場へ！", "Draw cards and send your allies into battle!"}},
    {"treasure.HotPot",
     {"30種のおたからが、\n冒険を毎回変える", "30 treasures make every run different"}},
    {"card.PheasantBoss1",
     {"ボスを倒して、\nルビーで力を解放", "Beat the bosses, spend rubies to release your power"}},
    {"card.Origin", {"ハードモードで、\n本当の結末へ", "Hard mode leads to the true ending"}},
}};
const Pair kHeadline{"Velmora", "Velmora"};
const Pair kNotice{"広告", "Advert"};
const Pair kThanks{"ご視聴ありがとうございました！", "Thanks for watching!"};
const Pair kCloseEarly{"閉じる（報酬なし）", "Close (no reward)"};
const Pair kCloseDone{"閉じて報酬を受け取る", "Close and collect"};

std::string secondsLeft(engine::Engine& engine, int seconds) {
  return localized(
      engine, {"あと " + std::to_string(seconds) + " 秒", std::to_string(seconds) + " s left"});
}

}  // namespace

AdBreak& AdBreak::open(engine::Engine& engine, std::function<void(ShowResult)> onResult) {
  auto& root = makeOverlay(engine, "AdBreak", engine::Color::hex(0x20183a));
  auto& ad = root.addBehaviour<AdBreak>();
  ad.onResult_ = std::move(onResult);

  makeLabel(root, "Notice", localized(engine, kNotice), {-460, 860}, {300, 90}, 44,
            palette::kMuted);
  ad.countdown_ = &makeLabel(root, "Countdown", secondsLeft(engine, static_cast<int>(kDuration)),
                             {400, 860}, {420, 90}, 48, palette::kLight);
  auto& headline = makeLabel(root, "Headline", localized(engine, kHeadline), {0, 420}, {1100, 260},
                             180, palette::kAccent);
  headline.bold = true;
  headline.outlineWidth = 6;
  auto& card = makePanel(root, "Slide", {0, -60}, {1080, 600}, palette::kPanel);
  auto& picture = engine.createObject("Picture", &card);
  engine::ui::placeRect(picture, {0.5f, 0.5f}, {0, 130}, {240, 240});
  ad.picture_ = &picture.addBehaviour<engine::ui::Image>();
  ad.picture_->preserveAspect = true;
  ad.picture_->raycastTarget = false;
  ad.slide_ = &makeLabel(card, "Text", "", {0, -140}, {980, 240}, 68);
  ad.closeButton_ = &makeButton(
      root, "Close", localized(engine, kCloseEarly), {0, -640}, {860, 190}, palette::kMuted,
      [&ad] { ad.close(); }, play::CloseAdvert{});
  // The caption is looked up by the child name "Label" and used unchecked, so makeButton() has to
  // keep that name.
  ad.closeLabel_ =
      ad.closeButton_->gameObject().findChild("Label")->getBehaviour<engine::ui::Text>();
  // Escape closes it as the button does, with the same action.
  onBack(
      root, [&ad] { ad.close(); }, play::CloseAdvert{});
  // Fills in the first slide at once; its text and picture were created empty.
  ad.refresh();
  return ad;
}

void AdBreak::update() {
  // Unscaled time keeps the countdown running while the game's time scale is 0.
  float dt = time().unscaledDeltaTime;
  shownFor_ += dt;
  remaining_ -= dt;
  // Sixty float steps of 1/60 s leave crumbs; they must not hold the countdown a frame longer.
  if (remaining_ < 1e-4f) remaining_ = 0;
  refresh();
}

void AdBreak::refresh() {
  if (remaining_ > 0) {
    // Rounding up shows 4.2 seconds as 5, so the countdown never reads 0 while closing would still
    // forfeit the reward.
    countdown_->setText(secondsLeft(engine(), static_cast<int>(std::ceil(remaining_))));
  } else {
    countdown_->setText(localized(engine(), kThanks));
    closeLabel_->setText(localized(engine(), kCloseDone));
    closeButton_->gameObject().getBehaviour<engine::ui::Image>()->setColor(palette::kAccent);
  }
  // shownFor_ keeps growing after the countdown ends, so the slides go on turning. After four
  // slide lengths the quotient is 4, and 4 % 4 returns to the first slide.
  auto index = static_cast<size_t>(shownFor_ / kSlideSeconds) % kSlides.size();
  slide_->setText(localized(engine(), kSlides[index].text));
  picture_->setPicture(kSlides[index].picture);
}

void AdBreak::close() {
  if (!onResult_) return;
  // Delivered before destroy(), so that onDestroy() finds onResult_ empty and does not report a
  // second result.
  deliver(remaining_ > 0 ? ShowResult::Skipped : ShowResult::Finished);
  gameObject().destroy();
}

void AdBreak::onDestroy() {
  // Covers an overlay removed without close(), so the caller still gets an answer.
  if (onResult_) deliver(ShowResult::Skipped);
}

// Needs a filled onResult_. The callback is moved out and the member cleared before the call, so a
// callback that leads back into close() finds nothing left to deliver.
void AdBreak::deliver(ShowResult result) {
  auto onResult = std::move(onResult_);
  onResult_ = nullptr;
  onResult(result);
}

}  // namespace services::desktop
