// One slot of the hand in the card bar: shows its card's picture and cost, dims while the hero
// cannot pay, and plays the card when it is dragged onto the play area ("DropField").
#pragma once

#include <functional>
#include <string>

#include "battle/battle_refs.h"
#include "core/ids.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/pointer_events.h"

struct CardData;
struct GameContext;
class PlayerUnit;

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class Hand : public engine::Behaviour, public engine::ui::DragHandler {
 public:
  static inline const std::string kDropFieldTag = "DropField";

  /// Cards come from the context's catalog; played units and magic get the context too.
  explicit Hand(GameContext& context) : context_(context) {}

  engine::Ref<engine::ui::RectTransform> slotRect;
  engine::Ref<engine::ui::RectTransform> parentRect;
  /// The card picture (an ui::Image) and the cost label (an ui::Text); scene.
  engine::ObjectRef handImage;
  engine::ObjectRef costText;
  const CardData* cardData = nullptr;
  CardId cardId = CardId::Dog1;
  engine::ObjectRef canvasObject;
  /// Told after the slot's card has been played (the deck deals the next one).
  std::function<void(Hand&)> onPlayed;
  /// The range circle shown while a range magic card is dragged; scene.
  engine::ObjectRef circleObject;
  std::string appearSe = "card_place";
  /// The battle the played cards go into; set by the scene's builder.
  BattleRefs battle;
  /// The hero whose energy pays for the card; taken from `battle` when not set.
  engine::Ref<PlayerUnit> playerUnit;
  engine::Vec2 prevPos;
  engine::Ref<engine::ui::Image> panelImage;
  /// The slot's index in the deck's hand (what a dropped card issues); -1 until dealt.
  int slot = -1;
  /// The note over the card saying why a drop on the field did not play it (a hidden object
  /// with a ui::Text child "Label"); scene.
  engine::ObjectRef refusalNote;
  /// Seconds of real time the note stays up.
  static constexpr float kRefusalSeconds = 1.6f;

  void start() override;
  void update() override;

  void setCardId(CardId id);
  CardId getCardId() const { return cardId; }
  /// True while the hero's energy pays this card.
  bool affordable() const;
  /// True while the note of a refused drop is up.
  bool refusalShown() const { return refusalLeft_ > 0; }
  /// Pays the card and puts its units or its magic at world point `at` (z 0), then draws the
  /// next card. False, and nothing changes, when the hero cannot pay.
  bool playAt(engine::Vec3 at);

  /// Shows, round world point `at`, the circle of what this card reaches (a unit card's search,
  /// a spell's area) and rings under the enemies it would go for: a drag and the keyboard or
  /// controller aim show the same. False (nothing shown) for a card without a reach.
  bool showAim(engine::Vec3 at);
  void hideAim();

  void onBeginDrag(engine::ui::PointerEventData& event) override;
  void onDrag(engine::ui::PointerEventData& event) override;
  void onEndDrag(engine::ui::PointerEventData& event) override;

 private:
  void findScene();
  /// Where the dragged card is drawn for a finger at screen point `finger`.
  engine::Vec2 liftedAbove(engine::Vec2 finger) const;
  /// Shows why the card did not play: its cost is more than the hero's energy.
  void showRefusal();
  GameContext& context_;
  bool dragging_ = false;
  float refusalLeft_ = 0;
};
