// A label that keeps both versions of its words, so a language change relabels the open screen
// in place instead of waiting for the next scene. Texts whose content is computed (numbers,
// "Stage 3") are not kept here: their owners recompute them in the context's language.
#pragma once

#include <string>

#include "core/language.h"
#include "engine/object.h"

namespace engine {
class Engine;
}
namespace engine::ui {
class Text;
}

class LocalizedText : public engine::Behaviour {
 public:
  LocalizedText(std::string japanese, std::string english)
      : japanese(std::move(japanese)), english(std::move(english)) {}

  std::string japanese, english;

  /// Sets the object's label to the version of `language`.
  void apply(Language language);
};

/// Shows `words` on `text` and keeps the pair on its object for relabel.
engine::ui::Text& keepWords(engine::ui::Text& text, const LocalText& words);

/// Re-applies every kept pair and every Localize in the engine (hidden objects too) in
/// `language`.
void relabel(engine::Engine& engine, Language language);
