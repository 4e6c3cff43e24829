#include "screens/ruby_disp_ui.h"

#include <string>

#include "core/save_data.h"
#include "engine/ui/text.h"

void RubyDispUI::onEnable() {
  ruby = SaveData().getRuby();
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
