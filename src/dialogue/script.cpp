#include "dialogue/script.h"

TalkScript::TalkScript() {
  fillShopScript(*this);
  fillTutorialScript(*this);
  fillStoryScript(*this);
}
