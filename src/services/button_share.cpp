/*
 * Starts a ShareRoutine on request and advances it by polling in each update; the two classes
 * differ only in the text they pass, empty for ShareController.
 */
#include "services/button_share.h"

#include "velmora_settings.h"

std::string ButtonShare::shareText() {
  return "#Velmora\n【iOS】" + std::string(settings::kStoreUrlIos) + "\n【Android】" +
         std::string(settings::kStoreUrlAndroid);
}

void ButtonShare::onClick() { share(); }

void ButtonShare::share() { routine_.start(engine(), shareText()); }

void ButtonShare::update() { routine_.poll(engine()); }

void ShareController::share() { routine_.start(engine(), ""); }

void ShareController::update() { routine_.poll(engine()); }
