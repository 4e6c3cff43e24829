// The heuristic player: docs/bot.md says how it decides.
#pragma once

#include <random>
#include <set>
#include <string>

#include "autoplay/battle_sight.h"
#include "autoplay/policy.h"

namespace autoplay {

/// A person's limits, written into the greedy player. The expert has none of them; the
/// newcomer has each, with the reason for its value (docs/bot.md).
struct HumanLimits {
  /// Frames between looks at the battle, and so before a card is played once it could be.
  int reactionFrames = 6;
  /// The spread of a finger drag's drop point (world units, standard deviation per axis).
  float aimError = 0;
  /// Plays the first card in hand that can be paid and has a use, as soon as it can, rather
  /// than the best one or saving energy for a better card.
  bool spendsAtOnce = false;
  /// Plans in the shop: upgrades for later battles and thins the deck.
  bool shopLookahead = true;
  /// Judges a reward or shop card by what it does; without, the first one offered will do.
  bool knowsCards = true;

  /// The expert (the greedy bot as it is).
  static HumanLimits expert() { return {}; }
  /// A first-time player.
  static HumanLimits newcomer();
};

class GreedyPolicy : public Policy {
 public:
  GreedyPolicy(Mode mode, OfferLog offers, HumanLimits limits = HumanLimits::expert(),
               unsigned seed = 1)
      : mode_(mode), offers_(std::move(offers)), limits_(limits), rng_(seed) {}
  void onFrame(const View& view, Controls& layer) override;

 private:
  /// One candidate play: how much it is worth now and where it goes.
  struct Play {
    double value = 0;
    engine::Vec2 at;
  };
  bool battle(const View& view, Controls& layer, const std::vector<play::Action>& actions);
  bool reward(const View& view, Controls& layer, const std::vector<play::Action>& actions);
  bool shop(const View& view, Controls& layer, const std::vector<play::Action>& actions);
  Play judge(const BattleSight& sight, const CardData& card) const;
  void sawOffer(const std::string& name);
  void took(const std::string& name);

  Mode mode_;
  OfferLog offers_;
  HumanLimits limits_;
  /// The aim error's own stream: the game's generator is left alone.
  std::mt19937 rng_;
  /// Frames to wait before looking again (a person's reaction, not every frame).
  int wait_ = 0;
  /// Deletions done in the shop being visited (one per visit).
  bool deletedThisShop_ = false;
  /// The shop's object: a new visit is a new object even where it reuses the old one's memory.
  engine::ObjectId shopSeen_;
};

}  // namespace autoplay
