/*
 * Opens outside pages for the link buttons and tells the player when that fails. A click goes
 * through openOutsidePage() to the installed opener; on failure showNotice() puts a timed panel on
 * the topmost parent of the button, in the language held by the platform services.
 */
#include "services/outside_links.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/widgets.h"
#include "services/platform_services.h"

namespace services {

namespace {

namespace ui = engine::ui;

void showNotice(engine::GameObject& button, const std::string& text) {
  engine::GameObject* root = &button;
  while (root->parent()) root = root->parent();
  // A second failure replaces the first notice rather than stacking on it.
  if (auto* old = root->findChild("LinkNotice")) old->destroy();
  ui::Image& panel = ui::createPanel(*root, "LinkNotice", ui::anchor::kBottom, {0, 380},
                                     {1000, 130}, engine::Color::hex(0x1E1A2E, 0.94f), 32);
  panel.outlineColor = engine::Color::hex(0xF8C8DC);
  // Lets touches through to whatever lies beneath the notice.
  panel.raycastTarget = false;
  ui::Text& label = ui::createText(panel.gameObject(), "Text", text, 44, ui::anchor::kCenter,
                                   {0, 0}, {940, 110}, engine::Color::white());
  label.shrinkToFit = true;
  // The reference is checked when the timer fires, since the notice may be gone by then. With
  // failures at 0 and 1 seconds, the first timer finds its own panel gone at 2.5 and leaves the
  // second one up until 3.5.
  engine::ObjectRef ref = panel.gameObject();
  button.engine().scheduler().delay(
      ref, kNoticeSeconds,
      [ref] {
        if (auto* o = ref.get()) o->destroy();
      },
      true);
}

}  // namespace

bool openOutsidePage(engine::GameObject& button, const std::string& url) {
  engine::Engine& engine = button.engine();
  PlatformServices& services = platform(engine);
  engine::logDebug("opening " + url);
  // A missing opener counts as a failure and leads to the same notice.
  if (services.urls && services.urls->open(url)) return true;
  showNotice(button, services.language == Language::Japanese ? kCannotOpenJp : kCannotOpenEn);
  return false;
}

}  // namespace services

void ButtonTwitter::onClick() { services::openOutsidePage(gameObject(), kUrl); }

void ButtonDeveloperPage::onClick() { services::openOutsidePage(gameObject(), kUrl); }
