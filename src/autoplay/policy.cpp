#include "autoplay/policy.h"

#include <random>

#include "autoplay/greedy_policy.h"
#include "play/action_layer.h"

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
    play::Action pick =
        actions[std::uniform_int_distribution<size_t>(0, actions.size() - 1)(rng_)];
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

bool playsTheRun(const play::Action& action, Mode mode) {
  return std::visit(
      [mode](const auto& a) {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<T, play::ChooseMode>) return a.mode == mode;
        return std::is_same_v<T, play::PlayCard> || std::is_same_v<T, play::TakeReward> ||
               std::is_same_v<T, play::SkipReward> || std::is_same_v<T, play::BuyOffer> ||
               std::is_same_v<T, play::UpgradeCard> || std::is_same_v<T, play::DeleteCard> ||
               std::is_same_v<T, play::LeaveShop> || std::is_same_v<T, play::OpenModes> ||
               std::is_same_v<T, play::AdvanceTalk> || std::is_same_v<T, play::AnswerTalk> ||
               std::is_same_v<T, play::CloseAdvert>;
      },
      action);
}

std::unique_ptr<Policy> makePolicy(const std::string& name, Mode mode, unsigned seed,
                                   OfferLog offers) {
  if (name == "random") return std::make_unique<RandomPolicy>(mode, seed);
  if (name == "greedy") return std::make_unique<GreedyPolicy>(mode, std::move(offers));
  return nullptr;
}

const std::vector<std::string>& policyNames() {
  static const std::vector<std::string> kNames = {"greedy", "random"};
  return kNames;
}

std::vector<play::Action> LayerControls::available() const {
  return play::actionLayer(engine_).available();
}

bool LayerControls::issue(const play::Action& action) {
  return play::actionLayer(engine_).issue(action);
}

void Autoplayer::beforeUpdate(engine::Engine& engine) {
  if (controls_) {
    policy_->onFrame(View{engine, context_}, *controls_);
    return;
  }
  LayerControls layer(engine);
  policy_->onFrame(View{engine, context_}, layer);
}

}  // namespace autoplay
