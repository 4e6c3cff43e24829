// The heuristic player: docs/bot.md says how it decides.
#pragma once

#include <set>
#include <string>

#include "autoplay/battle_sight.h"
#include "autoplay/policy.h"

namespace autoplay {

class GreedyPolicy : public Policy {
 public:
  GreedyPolicy(Mode mode, OfferLog offers) : mode_(mode), offers_(std::move(offers)) {}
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
  /// Frames to wait before looking again (a person's reaction, not every frame).
  int wait_ = 0;
  /// Deletions done in the shop being visited (one per visit).
  bool deletedThisShop_ = false;
  /// The shop's object: a new visit is a new object even where it reuses the old one's memory.
  engine::ObjectId shopSeen_;
};

}  // namespace autoplay
