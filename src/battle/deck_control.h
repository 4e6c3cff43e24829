// The battle's draw pile: a shuffled copy of the run's deck that deals the hand and takes each
// played card back at the bottom.
#pragma once

#include <vector>

#include "core/ids.h"
#include "engine/math.h"
#include "engine/object.h"

struct GameContext;
class Hand;

class DeckControl : public engine::Behaviour {
 public:
  /// The pile is the context's run deck; the slots follow the run's treasures.
  explicit DeckControl(GameContext& context) : context_(context) {}
  ~DeckControl() override;
  /// Joins the engine's list of hands (a bot reads them every few frames).
  void onAttach() override;

  /// The four slot panels in order; scene.
  std::vector<engine::ObjectRef> handObjects;
  /// Slots in use: 3, or more with the run's treasures.
  int handNum = 3;
  std::vector<engine::Ref<Hand>> handScripts;
  /// Hidden unless the run's treasures give a fourth slot; scene.
  engine::ObjectRef fourthHandPanel;
  /// The draw pile; index 0 is the top.
  std::vector<CardId> drawPile;

  void start() override;
  /// The played card goes to the bottom of the pile and `hand` draws the top card.
  void updateOnHandUse(Hand& hand);
  /// Plays the card of slot `slot` at world point `at` as a drop on the play area would;
  /// false when the slot does not exist or the hero cannot pay.
  bool playCard(int slot, engine::Vec3 at);
  /// Whether slot `slot` could be played at world point `at` now: the battle runs (not paused),
  /// the hero can pay, and the point lies on the play area, uncovered.
  bool canPlay(int slot, engine::Vec3 at) const;
  /// The slot's half of canPlay: it holds a card the hero can pay and the battle runs.
  bool slotReady(int slot) const;
  /// The point's half: on the play area, uncovered.
  bool pointOpen(engine::Vec3 at) const;
  /// A point on the play area where the hand's cards may go (its centre).
  engine::Vec3 suggestedPoint() const;
  /// The play area (an interface rectangle), handed by the battle's builder.
  engine::ObjectRef dropField;

 private:
  void registerActions();
  GameContext& context_;
  engine::Engine* listedIn_ = nullptr;
};
