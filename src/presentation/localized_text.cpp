/*
 * Stores word pairs beside their labels through keepWords(), so that relabel() can later rewrite
 * them in another language.
 */
#include "presentation/localized_text.h"

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "presentation/localize.h"

void LocalizedText::apply(Language language) {
  if (auto* text = gameObject().getBehaviour<engine::ui::Text>()) {
    text->setText(pick(language, japanese, english));
  }
}

engine::ui::Text& keepWords(engine::ui::Text& text, const LocalText& words) {
  text.setText(words.shown());
  auto& o = text.gameObject();
  // An existing pair is overwritten, so repeated calls do not pile up behaviours on one object.
  if (auto* kept = o.getBehaviour<LocalizedText>()) {
    kept->japanese = words.japanese;
    kept->english = words.english;
  } else {
    o.addBehaviour<LocalizedText>(words.japanese, words.english);
  }
  return text;
}

void relabel(engine::Engine& engine, Language language) {
  for (auto* kept : engine.findBehaviours<LocalizedText>()) kept->apply(language);
  for (auto* localize : engine.findBehaviours<Localize>()) {
    // The language must be set first, since setLanguageUi() reads the stored one.
    localize->setLanguage(language);
    localize->setLanguageUi();
  }
}
