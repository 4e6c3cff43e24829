// The floating words of one canvas: the damage numbers and the cues of good hits ("Back
// attack!"). A text that has run its course is parked hidden and shown again for a later hit,
// so a busy field makes and frees no objects per hit. The shown texts of each kind are the
// children of one layer, oldest first (each kind lives a fixed time): the newest draws on top,
// and the one going back to its parking place is the first. The two layers are kept over the
// rest of the canvas, the cues over the numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/damage_color.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
}

class FloatingTexts : public engine::Behaviour {
 public:
  /// The floating texts of `canvas`, added to it on first use.
  static FloatingTexts& of(engine::GameObject& canvas);

  /// Pops `value` at canvas point `at`: it rises 50 over a second, fades out over the second
  /// half and is then parked. A number that would cover one still shown starts a line above
  /// it instead, so the numbers of a crowd stack up.
  void popNumber(engine::Vec2 at, int value, engine::Color color);
  void popNumber(engine::Vec2 at, int value, const DamageLook& look);
  /// Canvas units between the starts of two stacked numbers, and how close in width two
  /// numbers may start before they stack.
  static constexpr float kLineHeight = 46;
  static constexpr float kStackWidth = 80;
  /// Pops the cue `words` 50 above canvas point `at`: it grows from 0.6 to full size in
  /// 0.15 s, rises 60 over 0.8 s, fades out from 0.6 s and is parked at 0.9 s.
  void popCue(engine::Vec2 at, const std::string& words);

  /// Texts parked for reuse.
  size_t parkedCount() const { return freeNumbers_.size() + freeCues_.size(); }

  enum class Kind : std::uint8_t { Number, Cue };
  /// The object whose children are the texts of `kind` shown, in the order they popped;
  /// nullptr before the first.
  engine::GameObject* shownLayer(Kind kind) const {
    return (kind == Kind::Number ? numberLayer_ : cueLayer_).get();
  }

 private:
  struct Item {
    engine::ObjectRef object;
    engine::ui::Text* text = nullptr;
    engine::TweenPtr motion;
    Kind kind = Kind::Number;
  };
  /// A parked text of `kind` moved last into the layer, or a new one made there.
  std::uint32_t take(Kind kind);
  void park(std::uint32_t index);
  /// Runs `motion` on the item and parks it after `seconds`.
  void run(std::uint32_t index, engine::TweenPtr motion, float seconds);
  /// The layer of the shown texts of `kind`, both layers made the canvas's last children.
  engine::GameObject& layer(Kind kind);
  /// `at`, moved up a line at a time until it covers no number shown now.
  engine::Vec2 freePlace(engine::Vec2 at) const;

  std::vector<Item> items_;
  std::vector<std::uint32_t> freeNumbers_;
  std::vector<std::uint32_t> freeCues_;
  engine::ObjectRef numberLayer_;
  engine::ObjectRef cueLayer_;
  engine::ObjectRef parking_;
};
