// The frame every card is shown in: its colour tells the card type, its stars the rank, with
// the card's picture, energy cost and name.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class CardFrame : public engine::Behaviour {
 public:
  /// `type` is a CardType value (Fighter 0, Shooter 1, Flying 2, Magic 3, Tool 4); `rank` a Rank
  /// value (Rank1 0 … Rank4 3); a negative cost hides the cost bubble.
  void setCard(const std::string& picture, int type, int rank, int cost, const std::string& name);

  engine::Ref<engine::ui::Image> frame, inner, art, costBubble;
  engine::Ref<engine::ui::Text> costLabel, nameLabel;
  std::vector<engine::Ref<engine::ui::Image>> stars;
};

/// The colour of a card type's frame.
engine::Color cardTypeColor(int type);

/// A card frame of `size` canvas units (about 3:4 reads best), empty until setCard.
CardFrame& createCardFrame(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size);
