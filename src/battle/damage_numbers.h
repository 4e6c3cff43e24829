// The floating damage numbers of one canvas. A number that has risen and faded is parked
// hidden and shown again for a later hit, so a busy field makes and frees no objects per hit.
// The shown numbers are the children of one layer, oldest first, kept over the rest of the
// canvas: the newest draws on top, and the one going back to its parking place is the first.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
}

class DamageNumbers : public engine::Behaviour {
 public:
  /// The numbers of `canvas`, added to it on first use.
  static DamageNumbers& of(engine::GameObject& canvas);

  /// Pops `value` at canvas point `at`: it rises 50 over a second, fades out over the second
  /// half and is then parked.
  void pop(engine::Vec2 at, int value, engine::Color color);

  /// Numbers parked for reuse.
  size_t parkedCount() const { return free_.size(); }
  /// The object whose children are the numbers shown, in the order they popped; nullptr
  /// before the first.
  engine::GameObject* shownLayer() const { return layer_.get(); }

 private:
  struct Number {
    engine::ObjectRef object;
    engine::ui::Text* text = nullptr;
    engine::TweenPtr motion;
  };
  std::uint32_t take();
  void park(std::uint32_t index);

  std::vector<Number> numbers_;
  std::vector<std::uint32_t> free_;
  /// The layer of the shown numbers (the canvas's last child while they pop), and the hidden
  /// place of the parked ones.
  engine::GameObject& layer();
  engine::ObjectRef layer_;
  engine::ObjectRef parking_;
};
