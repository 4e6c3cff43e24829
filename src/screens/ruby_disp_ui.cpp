/*
 * Shows the stored ruby balance as text, rereading it on enable and redrawing only on frames where
 * the number has changed.
 */
#include "screens/ruby_disp_ui.h"

#include <string>

#include "core/game_context.h"
#include "engine/ui/text.h"

void RubyDispUI::onEnable() {
  ruby = context_.profile().getRuby();
  draw();
}

void RubyDispUI::update() {
  if (ruby != rubyOld) draw();
}

void RubyDispUI::draw() {
  engine::GameObject* o = text ? text.get() : &gameObject();
  if (auto* t = o->getBehaviour<engine::ui::Text>()) t->setText(std::to_string(ruby));
  rubyOld = ruby;
}
