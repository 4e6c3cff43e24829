/*
 * draw() records the drawn value in rubyOld, so a write to ruby costs one redraw and unchanged
 * frames touch no text.
 */
#include "screens/ruby_readout.h"

#include <string>

#include "core/game_context.h"
#include "engine/ui/text.h"

void RubyReadout::onEnable() {
  ruby = context_.profile().getRuby();
  draw();
}

void RubyReadout::update() {
  if (ruby != rubyOld) draw();
}

void RubyReadout::draw() {
  engine::GameObject* o = text ? text.get() : &gameObject();
  if (auto* t = o->getBehaviour<engine::ui::Text>()) t->setText(std::to_string(ruby));
  rubyOld = ruby;
}
