// One tappable offer tile: a picture and an optional price or status label. Every grid of the
// between-stage screens (reward, shop, deck list, power release) is built from these.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object.h"

class SelectablePanel : public engine::Behaviour {
 public:
  /// Scale of the emphasized tile.
  static constexpr float kEmphasisScale = 1.2f;

  /// The picture (a ui::Image) and the label (a ui::Text, hidden until a label is set).
  engine::ObjectRef artwork;
  engine::ObjectRef caption;

  void setSprite(const std::string& picture);
  const std::string& sprite() const;
  /// Tints the picture (the deck list greys cards that cannot be upgraded).
  void setTint(engine::Color tint);
  /// Label "<gold>G".
  void setTextGold(int gold);
  void setTextInt(int val);
  void setText(const std::string& str);
  void disableText();
  /// The label as shown; empty while hidden.
  std::string text() const;

  /// Plays the selection sound, returns `beforeObject` (if any) to scale 1 and enlarges
  /// `target`.
  static void emphasizeCard(engine::GameObject& target, engine::GameObject* beforeObject);
  static void resetEmphasis(engine::GameObject& target);
};
