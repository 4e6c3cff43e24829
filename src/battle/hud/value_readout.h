// A text readout of one run value (HP, gold, stage, deck size) or the ruby marker. Refreshes
// only when the value changes; hidden or shown by the ruby shop (stage 0).
#pragma once

#include <array>
#include <string>

#include "core/language.h"
#include "engine/object.h"

class RunState;
struct GameContext;

namespace engine::ui {
class Text;
}

class ValueReadout : public engine::Behaviour {
 public:
  enum class UiId { Hp = 0, Gold = 1, Stage = 2, Deck = 3, Ruby = 4 };

  /// Shows the context's run in the context's language.
  explicit ValueReadout(const GameContext& context);

  UiId uiid = UiId::Hp;
  engine::Ref<engine::ui::Text> text;
  int hpOld = 0;
  int goldOld = 0;
  int deckOld = 0;
  std::array<std::string, 2> stagePrefix{"ステージ", "Stage "};

  void start() override;
  void update() override;

 private:
  void show(const std::string& value);
  Language language() const;
  void showStage();
  Language shownLanguage_ = Language::Japanese;
  const RunState& run_;
  const GameContext& context_;
};
