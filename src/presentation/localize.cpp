/*
 * Writes the current language's picture and text to whichever image, sprite and label the object
 * has.
 */
#include "presentation/localize.h"

#include "engine/device.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void Localize::setLanguageUi() {
  const bool jp = language_ == Language::Japanese;
  const std::string& picture = jp ? mImageJp : mImageEn;
  if (!picture.empty()) {
    if (auto* image = gameObject().getBehaviour<engine::ui::Image>()) image->setPicture(picture);
    if (auto* sprite = gameObject().getBehaviour<engine::Sprite>()) sprite->setPicture(picture);
  }
  if (auto* text = gameObject().getBehaviour<engine::ui::Text>()) {
    // Unlike an empty picture name, an empty text is still written and blanks the label.
    text->setText(jp ? mTextJp : mTextEn);
  }
}
