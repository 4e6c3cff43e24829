#include "services/button_share.h"

#include "velmora_settings.h"

std::string ButtonShare::shareText() {
  return "#Velmora\n【iOS】" + std::string(settings::STORE_URL_IOS) + "\n【Android】" +
         std::string(settings::STORE_URL_ANDROID);
}

void ButtonShare::OnClick() { Share(); }

void ButtonShare::Share() { routine_.start(engine(), shareText()); }

void ButtonShare::update() { routine_.poll(engine()); }

void ShareController::Share() { routine_.start(engine(), ""); }

void ShareController::update() { routine_.poll(engine()); }
