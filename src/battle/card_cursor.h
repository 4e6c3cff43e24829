// Playing the hand with a controller or the keyboard: a number key, or a press on a card the
// focus cursor is on, chooses the card; a marker then moves over the field with the stick or
// the arrow keys at a steady speed, press plays the card there (through the deck, as a drop
// does) and back cancels the choice. With no card chosen, back is left to the battle.
#pragma once

#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"

class DeckControl;

class CardCursor : public engine::Behaviour {
 public:
  /// World units a second the marker moves at full stick.
  float speed = 9;
  /// The deck whose hand is played; the one on the same object when unset.
  engine::Ref<DeckControl> deck;
  /// The marker on the field; made at start when unset.
  engine::ObjectRef marker;

  /// The chosen hand slot, or -1.
  int chosen() const { return chosen_; }
  /// The world point the card would be played at.
  engine::Vec3 target() const { return at_; }
  /// Chooses hand slot `slot` (from 0); false when there is no such card in the hand.
  bool choose(int slot);
  void cancel();
  /// Plays the chosen card at the marker; false, and the card stays chosen, when the hero
  /// cannot pay.
  bool confirm();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  bool handle(engine::NavInput in);
  /// True while nothing (a panel, a conversation) lies in front of the hand.
  bool handInFront() const;
  engine::GameObject* slotObject(int slot) const;
  void addFocusTargets();
  /// The play area's corners in world units.
  void fieldBounds(engine::Vec3& low, engine::Vec3& high) const;
  void showMarker();

  int listener_ = 0;
  int chosen_ = -1;
  /// The slot whose card shows its aim rings, or -1.
  int aiming_ = -1;
  size_t targetsAdded_ = 0;
  bool aimed_ = false;
  engine::Vec3 at_;
};
