#include "services/outside_links.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "services/platform_services.h"

namespace {

void openPage(engine::Engine& engine, const std::string& url) {
  engine::logDebug("開発者ページを開く");
  services::platform(engine).urls->open(url);
}

}  // namespace

void ButtonTwitter::onClick() { openPage(engine(), kUrl); }

void ButtonDeveloperPage::onClick() { openPage(engine(), kUrl); }
