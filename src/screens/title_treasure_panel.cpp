/*
 * Runs the title's daily ruby box: start decides whether today's grant is due, opening the panel
 * pays it, and a finished advert pays the same amount once more. `canGetRuby`, `advertPaid_` and
 * `ruby` carry the state between these steps, so the advert bonus relies on activatePanel having
 * run first.
 */
#include "screens/title_treasure_panel.h"

#include "core/game_context.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/required_refs.h"
#include "engine/ui/image.h"
#include "rules/rewards.h"
#include "screens/ruby_readout.h"
#include "screens/screen_sound.h"
#include "screens/ui_refs.h"
#include "services/ads_controller.h"

void TitleTreasurePanel::showBox(bool closed) {
  if (auto* image = boxImageObj->getBehaviour<engine::ui::Image>())
    image->setPicture(closed ? closeBoxImage : openBoxImage);
}

void TitleTreasurePanel::showBalance() {
  if (auto* counter = rubyUI ? rubyUI->getBehaviour<RubyReadout>() : nullptr)
    counter->ruby = context_.profile().getRuby();
}

void TitleTreasurePanel::start() {
  if (!engine::requireRefs("TitleTreasurePanel",
                           {{"BoxImageObj", engine::isSet(boxImageObj)},
                            {"rubyGetPanelObj", engine::isSet(rubyGetPanelObj)},
                            {"panelText", engine::isSet(panelText)},
                            {"rubyBonusButton", engine::isSet(rubyBonusButton)},
                            {"rubyImageObj", engine::isSet(rubyImageObj)}}))
    return;
  // Read once per start; activatePanel saves this same date, so a later start on that day compares
  // equal and grants nothing.
  todayDate = engine().device().localDate();
  // Only a day after the last grant: a clock set back must not pay the same days again.
  canGetRuby = todayDate > context_.profile().getLastOpenDate();
  showBox(canGetRuby);
  auto& ads = engine().createObject("AdsObj");
  adsController = &ads.addBehaviour<AdsController>();
  adsController->adInit();
}

// The first opening after a due start pays and clears `canGetRuby`; further openings show the
// waiting text with the advert button and ruby picture hidden.
void TitleTreasurePanel::activatePanel() {
  ui_refs::setActive(rubyGetPanelObj, true);
  if (!canGetRuby) {
    ui_refs::setTextColor(panelText, engine::Color::black());
    ui_refs::setText(panelText, context_.text(kWaitStr));
    ui_refs::setActive(rubyBonusButton, false);
    ui_refs::setActive(rubyImageObj, false);
    return;
  }
  canGetRuby = false;
  advertPaid_ = false;
  showBox(false);
  SaveData save = context_.profile();
  ruby = rules::dailyBonus(static_cast<int>(save.getReleasableLevel()));
  ui_refs::setTextColor(panelText, engine::Color::black());
  ui_refs::setText(panelText, std::to_string(ruby) + context_.text(kRubyGetStr));
  save.addRuby(ruby);
  save.setLastOpenDate(todayDate);
  ui_refs::setActive(rubyBonusButton, true);
  ui_refs::setActive(rubyImageObj, true);
  // Has to follow addRuby, since it copies the profile's balance into the counter.
  showBalance();
  screen_sound::playEffect(engine(), getRubySe);
}

void TitleTreasurePanel::disablePanel() { ui_refs::setActive(rubyGetPanelObj, false); }

// `adsController` stays null if start stopped early. The callback holds a checked reference
// because the advert may finish after this panel is gone.
void TitleTreasurePanel::clickRubyBonusButton() {
  if (!adsController) return;
  engine::Ref<TitleTreasurePanel> self(this);
  adsController->showAds([self] {
    if (self) self->adsBonus();
  });
}

// The text shows the day's total while only the second half is added: with a grant of 30 it reads
// 60 and adds 30, the first 30 having been paid in activatePanel.
void TitleTreasurePanel::adsBonus() {
  // One doubling per day: a second finished advert (two quick taps) must not pay again.
  if (advertPaid_) return;
  advertPaid_ = true;
  ui_refs::setText(panelText, std::to_string(ruby * 2) + context_.text(kRubyGetStr));
  ui_refs::setTextColor(panelText, ui_refs::kRed);
  context_.profile().addRuby(ruby);
  ui_refs::setActive(rubyBonusButton, false);
  showBalance();
  screen_sound::playEffect(engine(), getRubySe);
}
