#include "autoplay/policies.h"

#include <random>

#include "autoplay/battle_sight.h"
#include "autoplay/greedy_policy.h"

namespace autoplay {

namespace {

/// Taps at random moments: on a frame with probability 1/kMeanWait it issues one action drawn
/// uniformly from those that play the run, cards at a uniform point of the field.
class RandomPolicy : public Policy {
 public:
  RandomPolicy(Mode mode, unsigned seed) : mode_(mode), rng_(seed) {}
  void onFrame(const View&, Controls& layer) override {
    if (std::uniform_int_distribution<int>(0, kMeanWait - 1)(rng_) != 0) return;
    std::vector<play::Action> actions;
    for (auto& a : layer.available())
      if (playsTheRun(a, mode_)) actions.push_back(std::move(a));
    if (actions.empty()) return;
    play::Action pick = actions[std::uniform_int_distribution<size_t>(0, actions.size() - 1)(rng_)];
    if (auto* card = std::get_if<play::PlayCard>(&pick)) {
      card->x = std::uniform_real_distribution<float>(-kFieldHalfWidth, kFieldHalfWidth)(rng_);
      card->y = std::uniform_real_distribution<float>(kFieldBottom, kFieldTop)(rng_);
    }
    layer.issue(pick);
  }

 private:
  static constexpr int kMeanWait = 20;
  Mode mode_;
  std::mt19937 rng_;
};

}  // namespace

std::unique_ptr<Policy> makePolicy(const std::string& name, Mode mode, unsigned seed,
                                   OfferLog offers) {
  if (name == "random") return std::make_unique<RandomPolicy>(mode, seed);
  if (name == "greedy") return std::make_unique<GreedyPolicy>(mode, std::move(offers));
  if (name == "newcomer")
    return std::make_unique<GreedyPolicy>(mode, std::move(offers), HumanLimits::newcomer(), seed);
  return nullptr;
}

const std::vector<std::string>& policyNames() {
  static const std::vector<std::string> kNames = {"greedy", "newcomer", "random"};
  return kNames;
}

}  // namespace autoplay
